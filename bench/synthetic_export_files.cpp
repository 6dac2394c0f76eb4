// Writes the benchmarks' synthetic CAD export (20,000 records, 200 schedule
// tables) as the CAD tool would, for the browser benchmark of the import
// screen:   synthetic_export_files FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "synthetic_export.hpp"

namespace {

bool write_file(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: synthetic_export_files FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto texts = zorv::bench::synthetic_export();
    return !error && write_file(folder / "quantities.csv", texts.quantities) &&
                   write_file(folder / "tables_raw.csv", texts.tables)
               ? 0
               : 1;
}
