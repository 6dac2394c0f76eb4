#include "text/case_map.hpp"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <memory>
#include <stdexcept>

namespace zorv::text {
namespace {

struct CaseMapClose {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};
using CaseMapPtr = std::unique_ptr<UCaseMap, CaseMapClose>;

// One map per thread: a UCaseMap may not be shared between threads. The
// empty locale is the root locale; a null one would mean the process locale.
const UCaseMap* root_case_map() {
    thread_local const CaseMapPtr map = [] {
        UErrorCode status = U_ZERO_ERROR;
        CaseMapPtr opened(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
        if (U_FAILURE(status)) throw std::runtime_error("ucasemap_open failed");
        return opened;
    }();
    return map.get();
}

bool is_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

using Mapper = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string map_case(std::string_view text, Mapper mapper) {
    // A mapped character takes at most three times the bytes of the original.
    std::string out(text.size() * 3 + 4, '\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = mapper(root_case_map(), out.data(), static_cast<int32_t>(out.size()),
                                      text.data(), static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) throw std::runtime_error("case mapping failed");
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
}

}  // namespace

std::string to_upper(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return out;
    }
    return map_case(text, ucasemap_utf8ToUpper);
}

std::string to_lower(std::string_view text) {
    if (is_ascii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    return map_case(text, ucasemap_utf8ToLower);
}

}  // namespace zorv::text
