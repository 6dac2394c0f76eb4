// The command dispatcher with nobody logged in: the first line of an input is
// the command's name, the rest its argument text. Every reply, as zorv-ipc
// and the window send it, must be one JSON object of valid UTF-8: {"ok":
// value} or {"err": text}. Whatever a call did, the next input starts logged
// out again. The program's files live in a private temporary home.
//
// The argument text, taken as a tool's message, must also read the same with
// its "args" read in the same pass as read plainly, and those arguments as
// their own text reads.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/application.hpp"
#include "json/writer.hpp"
#include "json_check.hpp"
#include "temp_folder.hpp"
#include "text/utf8.hpp"

using namespace zorv;

namespace {

// No window: dialogs are cancelled, events and requests go nowhere.
class QuietHost final : public app::Host {
  public:
    std::optional<std::filesystem::path> file_dialog(const FileDialog&) override {
        return std::nullopt;
    }
    void emit(std::string_view, std::string_view) override {}
    std::expected<void, std::string> open_path(const std::filesystem::path&) override { return {}; }
    void print_to_pdf(const std::filesystem::path&, PrintDone done) override {
        done(std::unexpected(std::string("no window")));
    }
    void quit() override {}
};

// The keys the tools' messages and the commands read.
constexpr std::string_view keys[] = {"cmd", "args", "project", "id", "name", "keep", ""};

bool same_members(const app::Args& a, const app::Args& b) {
    for (const std::string_view key : keys)
        if (a.raw(key) != b.raw(key) || a.given(key) != b.given(key) ||
            (a.raw(key) && a.raw(key)->data() != b.raw(key)->data()))
            return false;
    return true;
}

void check_one_pass_reading(std::string_view message) {
    const auto plain = app::Args::parse("zorv-ipc", message);
    const auto one_pass = app::Args::parse("zorv-ipc", message, "args");
    fuzz::check(plain.has_value() == one_pass.has_value() &&
                    (plain ? same_members(*plain, *one_pass) : plain.error() == one_pass.error()),
                "a message reads alike in one pass and plainly");
    if (!one_pass) return;
    const auto nested = one_pass->nested("args", "calculate");
    if (!nested) return;
    const auto own = app::Args::parse("calculate", *plain->raw("args"));
    fuzz::check(own.has_value() && same_members(*own, *nested),
                "arguments read in one pass read as their own text");
}

QuietHost host;
std::unique_ptr<app::Application> application;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path& home = fuzz::temp_folder();
    for (const auto& [name, folder] : {std::pair{"HOME", ""},
                                       {"XDG_DATA_HOME", "/.local/share"},
                                       {"XDG_CONFIG_HOME", "/.config"},
                                       {"XDG_CACHE_HOME", "/.cache"},
                                       {"XDG_RUNTIME_DIR", "/run"}})
        setenv(name, (home.string() + folder).c_str(), 1);
    auto started = app::Application::setup(host, {"zorv"});
    fuzz::check(started.has_value(), "the application starts", started ? "" : started.error());
    application = std::move(*started);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    // Calls reach the dispatcher out of a JSON text that was read whole:
    // names and arguments are valid UTF-8.
    if (!text::is_valid_utf8(input)) return 0;
    const auto line_end = input.find('\n');
    const std::string_view name = input.substr(0, line_end);
    const std::string_view args =
        line_end == std::string_view::npos ? "{}" : input.substr(line_end + 1);

    fuzz::check_json_object(app::reply_envelope(application->call(name, args)),
                            "a reply is one JSON object of valid UTF-8");
    check_one_pass_reading(args);

    (void)application->state().session.with([](auto& session) { session.reset(); });
    return 0;
}
