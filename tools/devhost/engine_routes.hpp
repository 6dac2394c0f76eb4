#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "devhost/http_server.hpp"
#include "devhost/serial_core.hpp"

namespace zorv::devhost {

// The local engine service that the front-end's browser preview calls
// (development server on port 5180, this service on 5181), answered by the
// real core:
//   POST /calculate     the project        -> CalcResult
//   POST /review        the project        -> Review
//   POST /import_run    {project, input}   -> ImportRun
//   POST /import_apply  {project, input}   -> the changed project
//   GET  /example                          -> an example project
// A failure answers 422 with its text as a JSON string. The preview page
// cannot send a token, so these routes carry only calls that keep nothing
// (the core still asks import_apply for a signed-in editor); a page may
// reach them from the development server's origin only, and a POST must be
// JSON, which makes a browser ask first (CORS preflight).
class EngineRoutes {
  public:
    static constexpr std::uint16_t port = 5181;

    EngineRoutes(SerialCore& core, std::filesystem::path example_project)
        : core_(core), example_project_(std::move(example_project)) {}

    Answer handle(const Request& request);

  private:
    static Response preflight();
    Response answer(const Request& request);
    Response example() const;

    SerialCore& core_;
    std::filesystem::path example_project_;
};

// The origins of the front-end's development server.
bool is_dev_server_origin(std::string_view origin);

}  // namespace zorv::devhost
