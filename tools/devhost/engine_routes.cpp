/*
 * Offers a few commands and an example project as plain HTTP routes for the development server's
 * pages. handle() settles the origin, lets preflight() or answer() build the response, then adds
 * the cross-origin fields to it. answer() checks route, method, content type and JSON form in that
 * order before it calls the core, and failures carry their text as a JSON string.
 */
#include "devhost/engine_routes.hpp"

#include <algorithm>
#include <string>

#include "devhost/whole_file.hpp"
#include "json/text_reader.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"

namespace zorv::devhost {

namespace {

// The routes that run a command: the command is the route's name; the
// first two take the project as the whole body, the others the argument
// object itself.
struct CommandRoute {
    // The leading slash is cut off to get the command's name, so a path here must be "/" plus that
    // name.
    std::string_view path;
    bool body_is_project;
};
constexpr CommandRoute command_routes[] = {
    {"/calculate", true}, {"/review", true}, {"/import_run", false}, {"/import_apply", false}};

Response failure(int status, std::string_view text) {
    json::Writer body;
    body.string(text);
    return json_response(status, body.take());
}

Response from_reply(app::Reply reply) {
    // 422 marks a command that ran into an error, apart from the 400 for a body that is not JSON.
    if (!reply) return failure(422, reply.error());
    return json_response(200, std::move(*reply).join());
}

// The body must be one JSON value before it is placed inside an argument
// object, so no text can close that object early and add keys of its own.
std::optional<std::string> json_fault(std::string_view body) {
    json::TextReader reader(body);
    char first = 0;
    // finish() is what refuses text after the first value, such as {},"x":1.
    if (reader.peek_value(first) && reader.skip_value() && reader.finish()) return std::nullopt;
    return reader.take_error().text();
}

bool is_json_content(const Request& request) {
    const auto type = request.header("content-type");
    if (!type) return false;
    // Parameters are dropped: "application/json; charset=utf-8" leaves "application/json". Without
    // a semicolon find() gives npos and the whole text stays.
    const auto media = type->substr(0, type->find(';'));
    return media == "application/json";
}

}  // namespace

bool is_dev_server_origin(std::string_view origin) {
    return origin == "http://localhost:5180" || origin == "http://127.0.0.1:5180";
}

Answer EngineRoutes::handle(const Request& request) {
    const auto origin_count = request.field_count("origin");
    const auto origin = request.header("origin");
    // A request without an Origin field is let through, but one whose field is present and yields
    // no value is refused.
    if (origin_count != 0 && !(origin && is_dev_server_origin(*origin)))
        return failure(403, "this service answers the development server's pages only");

    Response response = request.method == "OPTIONS" ? preflight() : answer(request);
    // Added to failures from answer() too, since a browser would otherwise hide their text from
    // the page.
    if (origin) response.fields.emplace_back("Access-Control-Allow-Origin", std::string(*origin));
    // The answer differs by origin, so a cache must not reuse one origin's answer for another.
    response.fields.emplace_back("Vary", "Origin");
    return response;
}

Response EngineRoutes::preflight() {
    Response response = no_content_response();
    // This assignment replaces the whole field list, so it has to come before handle() appends its
    // own fields.
    response.fields = {{"Access-Control-Allow-Methods", "GET, POST"},
                       {"Access-Control-Allow-Headers", "Content-Type"},
                       {"Access-Control-Max-Age", "600"}};
    return response;
}

Response EngineRoutes::answer(const Request& request) {
    if (request.path == "/example") {
        if (request.method != "GET") return failure(405, "GET only");
        return example();
    }
    const auto route = std::ranges::find(command_routes, request.path, &CommandRoute::path);
    if (route == std::ranges::end(command_routes)) return failure(404, "no such route");
    if (request.method != "POST") return failure(405, "POST only");
    if (!is_json_content(request)) return failure(415, "the body must be application/json");
    if (const auto fault = json_fault(request.body)) return failure(400, *fault);

    const auto command = route->path.substr(1);
    if (!route->body_is_project) return from_reply(core_.call(command, request.body));
    // A body {"a":1} is sent as {"project":{"a":1}}; the JSON check above must stay ahead of this
    // joining.
    return from_reply(core_.call(command, "{\"project\":" + request.body + "}"));
}

Response EngineRoutes::example() const {
    const auto text = read_whole_file(example_project_);
    if (!text) return failure(500, "the example project cannot be read");
    // The file is read as a project and written anew, so a broken example gives a 500 instead of
    // reaching the page.
    const auto project = model::read_project_text(*text);
    if (!project) return failure(500, project.error());
    return json_response(200, model::write_project(*project));
}

}  // namespace zorv::devhost
