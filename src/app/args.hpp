#pragma once
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/call_keeping.hpp"
#include "json/value.hpp"
#include "model/project.hpp"

namespace zorv::app {

// The argument object of one command call. Each argument's value is kept as
// its text and read (and checked) only when the command asks for it, so a
// large project is parsed once, straight into records.
// Every reader answers the command's error text when the key is missing or
// its value does not read as the type.
class Args {
  public:
    // `json` is the argument object's text; the text must outlive the Args.
    [[nodiscard]] static std::expected<Args, std::string> parse(std::string_view command,
                                                                std::string_view json);
    // The same, reading in the same pass the members of the object under
    // `nested_key` (a call's own arguments within the message that carries
    // them), so a large argument is scanned once. A message that does not
    // read cleanly is parsed as above, with the same error.
    [[nodiscard]] static std::expected<Args, std::string> parse(std::string_view command,
                                                                std::string_view json,
                                                                std::string_view nested_key);
    // The object under `key` as parse(command, its text) gives it, when the
    // three-argument parse read it (it is the key's value, and an object);
    // nullopt otherwise.
    [[nodiscard]] std::optional<Args> nested(std::string_view key, std::string_view command) const;

    [[nodiscard]] std::expected<std::string, std::string> text(std::string_view key) const;
    [[nodiscard]] std::expected<std::optional<std::string>, std::string> text_or_null(
        std::string_view key) const;
    [[nodiscard]] std::expected<std::int64_t, std::string> integer(std::string_view key) const;
    [[nodiscard]] std::expected<std::uint32_t, std::string> count(std::string_view key) const;
    [[nodiscard]] std::expected<bool, std::string> yes_no(std::string_view key) const;
    [[nodiscard]] std::expected<model::Project, std::string> project(
        std::string_view key = "project") const;

    // A record read from the parsed value by `read`, which answers the value
    // or the JSON reader's message.
    template <class Read>
    auto record(std::string_view key, Read&& read) const
        -> std::expected<typename std::invoke_result_t<Read, const json::Value&>::value_type,
                         std::string> {
        auto value = parsed(key);
        if (!value) return std::unexpected(value.error());
        auto result = read(*value);
        if (!result) return std::unexpected(invalid(key, result.error()));
        return std::move(*result);
    }

    // The command has read all it needs: the arguments are dropped (every
    // key reads as missing from here on) and whoever owns the text is told
    // through the function given to when_read, so the text of a large call
    // can be freed before the answer is written.
    void finish_reading();
    void when_read(std::function<void()> tell) { tell_read_ = std::move(tell); }

    // What the caller keeps of this call, when it keeps anything (see
    // call_keeping.hpp); null otherwise.
    CallKeeping* keeping() const { return keeping_; }
    void set_keeping(CallKeeping* keeping) { keeping_ = keeping; }

    std::string_view command() const { return command_; }
    // The JSON text of a member's value, or nullopt when the key is absent.
    std::optional<std::string_view> raw(std::string_view key) const;
    // How many times the key is given; only its last value counts.
    std::size_t given(std::string_view key) const;

  private:
    const std::string_view* find(std::string_view key) const;
    // The key's value parsed, or the missing-key / reader error text.
    [[nodiscard]] std::expected<json::Value, std::string> parsed(std::string_view key) const;
    std::string invalid(std::string_view key, std::string_view reason) const;
    std::string missing(std::string_view key) const;

    std::string command_;
    // Members in order of appearance; a key given twice counts with its
    // last value, as in a parsed object.
    std::vector<std::pair<std::string, std::string_view>> members_;
    // The members of the object parse read under its nested key, and its text.
    std::vector<std::pair<std::string, std::string_view>> nested_members_;
    std::string_view nested_text_;
    std::function<void()> tell_read_;
    CallKeeping* keeping_ = nullptr;
};

}  // namespace zorv::app
