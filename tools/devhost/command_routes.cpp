/*
 * Serves the command channel: handle() checks the token, then the origin, and only then picks a
 * route by the rest of the path and checks its method. Commands and second launches go to the
 * core, dialog answers to the scripted host, and events come from the hub as a stream.
 */
#include "devhost/command_routes.hpp"

#include <expected>
#include <string>
#include <vector>

#include "devhost/event_stream.hpp"
#include "devhost/token.hpp"
#include "json/value.hpp"

namespace zorv::devhost {

namespace {

// Same origin only: a page may call only when it was served from this
// server, whose address the Host field has already been checked to be.
bool from_own_origin(const Request& request) {
    // A client that sends no Origin field passes here; it has still had to show the token.
    if (request.field_count("origin") == 0) return true;
    const auto origin = request.header("origin");
    const auto host = request.header("host");
    return origin && host && *origin == "http://" + std::string(*host);
}

// A JSON list of texts, or the text that says what is wrong with it.
[[nodiscard]] std::expected<std::vector<std::string>, std::string> text_list(
    std::string_view body, std::string_view what) {
    const auto value = json::parse_value(body);
    if (!value) return std::unexpected(value.error().text());
    const auto wrong = std::unexpected("a list of texts is expected: " + std::string(what));
    if (value->kind() != json::Value::Kind::array) return wrong;
    std::vector<std::string> texts;
    // One item of another kind rejects the whole list, so the caller never queues part of it.
    for (const auto& item : value->items()) {
        if (item.kind() != json::Value::Kind::string) return wrong;
        texts.push_back(item.as_string());
    }
    return texts;
}

}  // namespace

Answer CommandRoutes::handle(const Request& request) {
    const auto token = request.header("x-zorv-token");
    if (!token || !same_token(*token, token_))
        return text_response(401, "a valid X-Zorv-Token is required");
    if (!from_own_origin(request))
        return text_response(403, "calls are accepted from this server's own pages only");

    // "/zorv/invoke" becomes "invoke". The path must start with the prefix: its length is cut off
    // unchecked, and substr() throws when the path is shorter.
    const std::string_view route = std::string_view(request.path).substr(prefix.size());
    const bool post = request.method == "POST";
    if (route == "invoke") {
        if (!post) return text_response(405, "POST only");
        // The status is 200 even when the command fails; the failure is told in the envelope.
        return json_response(200, core_.answer(request.body));
    }
    if (route == "events") {
        if (request.method != "GET") return text_response(405, "GET only");
        return event_stream(hub_);
    }
    if (route == "dialog") {
        if (!post) return text_response(405, "POST only");
        return queue_dialog_answers(request);
    }
    if (route == "second-launch") {
        if (!post) return text_response(405, "POST only");
        return hand_over_second_launch(request);
    }
    return text_response(404, "no such route");
}

Response CommandRoutes::queue_dialog_answers(const Request& request) {
    auto answers = text_list(request.body, "[\"path\" or \"cancel\", ...]");
    if (!answers) return text_response(400, answers.error());
    // Answers are queued in list order, after any still waiting from an earlier request.
    for (auto& answer : *answers)
        host_.queue_dialog_answer(std::move(answer));
    return no_content_response();
}

Response CommandRoutes::hand_over_second_launch(const Request& request) {
    const auto value = json::parse_value(request.body);
    if (!value) return text_response(400, value.error().text());
    // The core is reached only once the body has parsed and also reads as a launch; either failure
    // answers 400 with its own text.
    const auto launch = tools::read_second_launch(*value);
    if (!launch) return text_response(400, launch.error());
    core_.second_launch(*launch);
    return no_content_response();
}

}  // namespace zorv::devhost
