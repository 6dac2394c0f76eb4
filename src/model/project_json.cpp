#include "model/project_json.hpp"

#include "model/fields.hpp"
#include "parallel/batch.hpp"
#include "parallel/for_each_index.hpp"

namespace zorv::model {

namespace {

// A generous guess at the compact size, so writing a large project does not
// copy its text over and over while it grows.
std::size_t expected_size(const Project& p) {
    std::size_t parts = 0;
    for (const auto& beam : p.beams)
        parts += beam.parts.size();
    const std::size_t rows = p.excavation.size() + p.footings.size() + p.tie_beams.size() +
                             p.columns.size() + p.walls.size() + p.slabs.size() + p.beams.size() +
                             p.stairs.size() + p.misc.size() + p.blockwork.size() +
                             p.openings.size() + p.pricing.unit_prices.size();
    return 8192 + 600 * rows + 500 * parts;
}

}  // namespace

std::string write_project(const Project& project) {
    json::Writer writer;
    writer.reserve(expected_size(project));
    io::write(writer, project);
    return writer.take();
}

void write_project_pretty(json::Writer& writer, const Project& project) {
    // Indentation and line breaks about double the compact size.
    writer.reserve(writer.text().size() + 2 * expected_size(project));
    io::write(writer, project);
}

bool read_project(json::TextReader& reader, Project& out) {
    return io::read(reader, out);
}

std::expected<void, std::string> read_whole_text(
    std::string_view text, const std::function<bool(json::TextReader&)>& read_value,
    bool locate_fault) {
    // Long lists are read side by side once the rest has read cleanly. On a
    // single core they are read in turn at once: cutting them into slices
    // would only cost a second scan of their text.
    parallel::Batch lists;
    json::TextReader reader(text);
    if (parallel::side_by_side_possible()) reader.read_parts_on(&lists);
    const bool read = read_value(reader) && reader.finish();
    if (read || lists.empty()) {
        if (!read) return std::unexpected(reader.take_error().text());
        lists.run();
        if (!lists.faulty()) return {};
    }
    // A fault somewhere: reading it all again in turn finds the first one.
    if (!locate_fault) return std::unexpected(std::string());
    json::TextReader in_turn(text);
    if (!read_value(in_turn) || !in_turn.finish())
        return std::unexpected(in_turn.take_error().text());
    return {};
}

namespace {

[[nodiscard]] std::expected<Project, std::string> read_project_whole(std::string_view text,
                                                                     bool locate_fault) {
    Project project;
    auto read = read_whole_text(
        text,
        [&](json::TextReader& reader) {
            project = Project{};
            return io::read(reader, project);
        },
        locate_fault);
    if (!read) return std::unexpected(std::move(read.error()));
    return project;
}

}  // namespace

std::expected<Project, std::string> read_project_text(std::string_view text) {
    return read_project_whole(text, true);
}

std::optional<Project> read_clean_project_text(std::string_view text) {
    auto project = read_project_whole(text, false);
    if (!project) return std::nullopt;
    return std::move(*project);
}

std::expected<Project, std::string> read_project_value(const json::Value& value) {
    return io::read_value<Project>(value);
}

std::expected<Project, std::string> read_project_value(const json::TextValue& value) {
    return io::read_value<Project>(value);
}

std::expected<Project, std::string> read_project_arg(const json::Value& args,
                                                     std::string_view command) {
    return io::read_arg<Project>(args, "project", command);
}

namespace {

template <class Row>
void write_rows_field(json::Writer& writer, std::string_view key, const std::vector<Row>& rows) {
    writer.key(key);
    io::write(writer, rows);
}

}  // namespace

void write_footings_field(json::Writer& writer, const std::vector<Footing>& rows) {
    write_rows_field(writer, "footings", rows);
}
void write_columns_field(json::Writer& writer, const std::vector<Column>& rows) {
    write_rows_field(writer, "columns", rows);
}
void write_beams_field(json::Writer& writer, const std::vector<Beam>& rows) {
    write_rows_field(writer, "beams", rows);
}
void write_slabs_field(json::Writer& writer, const std::vector<Slab>& rows) {
    write_rows_field(writer, "slabs", rows);
}
void write_blockwork_field(json::Writer& writer, const std::vector<Blockwork>& rows) {
    write_rows_field(writer, "blockwork", rows);
}
void write_openings_field(json::Writer& writer, const std::vector<Opening>& rows) {
    write_rows_field(writer, "openings", rows);
}

}  // namespace zorv::model
