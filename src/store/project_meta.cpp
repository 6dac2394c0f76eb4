/*
 * Writes one project list row as JSON by handing it to the generic json::write, which finds the
 * keys in the Keys specialization.
 */
#include "store/project_meta.hpp"

#include "json/write_values.hpp"

namespace zorv::json {

// Must stand before the json::write call below, which would otherwise instantiate the primary
// template.
template <>
struct Keys<store::ProjectMeta> {
    // Pairs each key with its member; a member added to ProjectMeta needs an entry here too.
    static constexpr auto fields = std::tuple{field("id", &store::ProjectMeta::id),
                                              field("name", &store::ProjectMeta::name),
                                              field("client", &store::ProjectMeta::client),
                                              field("plot_no", &store::ProjectMeta::plot_no),
                                              field("created_at", &store::ProjectMeta::created_at),
                                              field("updated_at", &store::ProjectMeta::updated_at)};
};

}  // namespace zorv::json

namespace zorv::store {

void write_project_meta(json::Writer& writer, const ProjectMeta& meta) {
    json::write(writer, meta);
}

}  // namespace zorv::store
