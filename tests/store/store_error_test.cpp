/*
 * Compares the Arabic text shown for a store error with the exact string expected, for errors
 * built by each factory listed here. Most rows expect a fixed phrase with the detail put in.
 */
#include <gtest/gtest.h>

#include "store/store_error.hpp"

namespace zorv::store {
namespace {

TEST(StoreErrorDisplay, EachVariantHasItsText) {
    struct Case {
        StoreError error;
        std::string_view text;
    };
    // The detail is expected unchanged: 7 and -12 appear as plain digits with their sign, and the
    // text given to other() stands alone with no prefix.
    const Case cases[] = {
        {StoreError::sqlite("disk I/O error"), "خطأ في قاعدة البيانات: disk I/O error"},
        {StoreError::json("trailing characters at line 1 column 4"),
         "ملف المشروع تالف: trailing characters at line 1 column 4"},
        {StoreError::io("No such file or directory"), "خطأ في الملف: No such file or directory"},
        {StoreError::not_found(7), "المشروع رقم 7 غير موجود"},
        {StoreError::not_found(-12), "المشروع رقم -12 غير موجود"},
        {StoreError::not_project_file("x.zvproj"), "الملف ليس ملف مشروع ZORV: x.zvproj"},
        {StoreError::newer_database(4), "قاعدة البيانات من إصدار أحدث من البرنامج (4)"},
        {StoreError::other("هذه الصلاحية للمدير فقط"), "هذه الصلاحية للمدير فقط"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error.display(), c.text);
}

}  // namespace
}  // namespace zorv::store
