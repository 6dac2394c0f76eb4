/*
 * Builds the Arabic text the user sees for a StoreError, joining fixed wording for its kind with
 * the payload that kind carries, message_ or number_.
 */
#include "store/store_error.hpp"

#include "json/number_form.hpp"

namespace zorv::store {

std::string StoreError::display() const {
    std::string out;
    switch (kind_) {
        case Kind::Sqlite:
            return "خطأ في قاعدة البيانات: " + message_;
        case Kind::Json:
            return "ملف المشروع تالف: " + message_;
        case Kind::Io:
            return "خطأ في الملف: " + message_;
        case Kind::NotFound:
            out = "المشروع رقم ";
            json::append_signed(out, number_);
            return out + " غير موجود";
        case Kind::NotProjectFile:
            return "الملف ليس ملف مشروع ZORV: " + message_;
        case Kind::NewerDatabase:
            out = "قاعدة البيانات من إصدار أحدث من البرنامج (";
            json::append_signed(out, number_);
            return out + ")";
        case Kind::Other:
            return message_;
    }
    // Each enumerator returns above, so this serves only a kind_ value outside the enumeration.
    return message_;
}

}  // namespace zorv::store
