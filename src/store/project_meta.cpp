#include "store/project_meta.hpp"

namespace zorv::store {

void write_project_meta(json::Writer& writer, const ProjectMeta& meta) {
    writer.begin_object();
    writer.key("id");
    writer.integer(meta.id);
    writer.key("name");
    writer.string(meta.name);
    writer.key("client");
    writer.string(meta.client);
    writer.key("plot_no");
    writer.string(meta.plot_no);
    writer.key("created_at");
    writer.integer(meta.created_at);
    writer.key("updated_at");
    writer.integer(meta.updated_at);
    writer.end_object();
}

}  // namespace zorv::store
