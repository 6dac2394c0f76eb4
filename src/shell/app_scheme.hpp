#pragma once
#include <webkit2/webkit2.h>

#include "shell/page_files.hpp"

namespace zorv::shell {

// Serves `files` under zorv://app/ in this web context, every answer with
// the content policy. The scheme counts as secure (a secure context for the
// page) and CORS-enabled (module scripts load from it).
void serve_app_scheme(WebKitWebContext* context, PageFiles files);

}  // namespace zorv::shell
