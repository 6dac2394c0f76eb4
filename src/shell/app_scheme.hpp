#pragma once
#include <webkit2/webkit2.h>

#include "shell/gobject_ptr.hpp"
#include "shell/page_files.hpp"

namespace zorv::shell {

// Takes the requests for the call address (app_call_uri).
using CallRoute = void (*)(WebKitURISchemeRequest* request);

// Serves `files` under zorv://app/ in this web context, and hands the
// requests for the call address to `calls`. The scheme counts as secure (a
// secure context for the page) and CORS-enabled (module scripts load from it).
void serve_app_scheme(WebKitWebContext* context, PageFiles files, CallRoute calls);

// Answers a request of the scheme with `body`, with the content policy.
void finish_app_request(WebKitURISchemeRequest* request, int status, GBytes* body,
                        const char* content_type);

}  // namespace zorv::shell
