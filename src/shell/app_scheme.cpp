#include "shell/app_scheme.hpp"

#include "shell/app_origin.hpp"

namespace zorv::shell {
namespace {

void answer(WebKitURISchemeRequest* request, const PageFiles& files) {
    const auto path = app_file_path(webkit_uri_scheme_request_get_uri(request));
    auto file = path ? files(*path) : std::nullopt;
    const bool found = file.has_value();
    if (!found) file = PageFile{GBytesPtr(g_bytes_new(nullptr, 0)), "text/plain; charset=utf-8"};

    auto body = adopt(g_memory_input_stream_new_from_bytes(file->bytes.get()));
    auto response = adopt(webkit_uri_scheme_response_new(
        body.get(), static_cast<gint64>(g_bytes_get_size(file->bytes.get()))));
    webkit_uri_scheme_response_set_status(response.get(), found ? 200 : 404, nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), file->content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", content_security_policy);
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes them over
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void serve_app_scheme(WebKitWebContext* context, PageFiles files) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
    webkit_web_context_register_uri_scheme(
        context, app_scheme,
        [](WebKitURISchemeRequest* request, gpointer source) {
            answer(request, *static_cast<const PageFiles*>(source));
        },
        new PageFiles(std::move(files)),
        [](gpointer source) { delete static_cast<PageFiles*>(source); });
}

}  // namespace zorv::shell
