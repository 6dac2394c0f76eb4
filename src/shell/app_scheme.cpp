/*
 * Answers the page's requests under its own scheme from inside the program. A request whose
 * address is exactly the call address goes to the call route; the rest are looked up as files and
 * end in finish_app_request, which builds the response and puts the content policy on it. The
 * files and the route live in one heap object that WebKit carries as user data and releases
 * through the destroy callback.
 */
#include "shell/app_scheme.hpp"

#include <string_view>

#include "shell/app_origin.hpp"

namespace zorv::shell {
namespace {

// What the request handler needs, kept together because the C interface passes a single pointer.
struct Served {
    PageFiles files;
    CallRoute calls;
};

// A refused address and a file that does not exist look the same to the page: both end as 404.
void answer_file(WebKitURISchemeRequest* request, const PageFiles& files) {
    const auto path = app_file_path(webkit_uri_scheme_request_get_uri(request));
    auto file = path ? files(*path) : std::nullopt;
    // The temporary empty bytes last until the call has returned, and the stream made in it holds
    // its own reference. The answer takes the common path, so the 404 carries the content policy
    // as well.
    if (!file)
        return finish_app_request(request, 404, GBytesPtr(g_bytes_new(nullptr, 0)).get(),
                                  "text/plain; charset=utf-8");
    finish_app_request(request, 200, file->bytes.get(), file->content_type.c_str());
}

}  // namespace

void finish_app_request(WebKitURISchemeRequest* request, int status, GBytes* body,
                        const char* content_type) {
    // The stream references the bytes and the response references the stream, so the caller may
    // drop its body as soon as this returns. The adopted pointers give up only the references made
    // here.
    auto stream = adopt(g_memory_input_stream_new_from_bytes(body));
    auto response = adopt(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body))));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), content_type);
    // A plain pointer, since the response becomes its owner below; freeing it here as well would
    // release it twice. The policy is appended before the handover.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", content_security_policy);
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes them over
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve_app_scheme(WebKitWebContext* context, PageFiles files, CallRoute calls) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
    // The handler captures nothing, as it must to become a C function pointer; its state arrives
    // through data instead. The Served object has to outlive this function, hence the new here and
    // the delete in the last callback, which WebKit calls when it no longer needs the data.
    webkit_web_context_register_uri_scheme(
        context, app_scheme,
        [](WebKitURISchemeRequest* request, gpointer data) {
            // The same object serves one request after another, so the handler only reads it.
            const auto& served = *static_cast<const Served*>(data);
            // The call address is never a file, whatever the page's files are.
            if (std::string_view(webkit_uri_scheme_request_get_uri(request)) == app_call_uri)
                return served.calls(request);
            answer_file(request, served.files);
        },
        new Served{std::move(files), calls},
        [](gpointer data) { delete static_cast<Served*>(data); });
}

}  // namespace zorv::shell
