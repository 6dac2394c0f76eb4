/*
 * Reads a second launch from JSON, as an object or a bare list; a value of the wrong kind gives
 * the one error text that shows both forms.
 */
#include "second_launch.hpp"

namespace zorv::tools {
namespace {

constexpr const char* expected_form =
    R"(a second launch is {"args": ["zorv", ...], "folder": "..."} or ["zorv", ...])";

// On failure, out keeps the texts read so far: ["zorv", 5] leaves "zorv" in it. The caller then
// drops the whole launch.
bool read_texts(const json::Value& list, std::vector<std::string>& out) {
    if (list.kind() != json::Value::Kind::array) return false;
    for (const auto& item : list.items()) {
        if (item.kind() != json::Value::Kind::string) return false;
        out.push_back(item.as_string());
    }
    return true;
}

}  // namespace

std::expected<SecondLaunch, std::string> read_second_launch(const json::Value& value) {
    SecondLaunch launch;
    const json::Value* args = &value;
    if (value.kind() == json::Value::Kind::object) {
        args = value.find("args");
        const json::Value* folder = value.find("folder");
        if (folder) {
            if (folder->kind() != json::Value::Kind::string) return std::unexpected(expected_form);
            launch.folder = folder->as_string();
        }
    }
    // args is null when an object lacks "args"; a bare number or text fails in read_texts.
    if (!args || !read_texts(*args, launch.args)) return std::unexpected(expected_form);
    return launch;
}

}  // namespace zorv::tools
