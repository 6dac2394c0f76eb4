// Writes the sample workbooks that read_back.py checks, each beside the JSON
// of its project and of its calculation: write_samples <folder>.
// The program's locale comes from the environment, as in the desktop
// program, so the check can run under a locale with a decimal comma.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "boq/bill_json.hpp"
#include "model/project_json.hpp"
#include "sample_projects.hpp"
#include "xlsx/export_xlsx.hpp"

namespace {

bool write_sample(const std::filesystem::path& folder, const std::string& name,
                  const zorv::model::Project& project) {
    const auto calculation = zorv::boq::calculate_with_bill(project);
    const auto written = zorv::xlsx::export_xlsx(project, calculation, folder / (name + ".xlsx"));
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), written.error().c_str());
        return false;
    }
    zorv::json::Writer w;
    zorv::boq::write_calculation(w, calculation);
    std::ofstream(folder / (name + ".calc.json"), std::ios::binary) << w.text();
    std::ofstream(folder / (name + ".project.json"), std::ios::binary)
        << zorv::model::write_project(project);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_samples <folder>\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    const std::filesystem::path folder = argv[1];
    bool ok = write_sample(folder, "priced", zorv::testing::priced_project());
    ok = write_sample(folder, "three_bars", zorv::testing::three_bar_project()) && ok;
    ok = write_sample(folder, "empty", zorv::model::Project{}) && ok;
    ok = write_sample(folder, "overflow", zorv::testing::overflowing_project()) && ok;
    return ok ? 0 : 1;
}
