/*
 * Checks the one-line project summary that project_line() builds: labelled parts in a fixed order,
 * joined by a bar. The info() helper fills the fields in that same order, so each case reads like
 * its expected line.
 */
#include "xlsx/sheet_header.hpp"

#include <gtest/gtest.h>

namespace zorv::xlsx {
namespace {

// The empty defaults let a case stop at the last field it needs.
model::ProjectInfo info(std::string name, std::string client = "", std::string plot = "",
                        std::string area = "", std::string consultant = "", std::string date = "",
                        std::string revision = "") {
    model::ProjectInfo result;
    result.name = std::move(name);
    result.client = std::move(client);
    result.plot_no = std::move(plot);
    result.area = std::move(area);
    result.consultant = std::move(consultant);
    result.date = std::move(date);
    result.revision = std::move(revision);
    return result;
}

TEST(ProjectLine, PartsInFixedOrderUntrimmed) {
    // The name's label stays even when the name is empty, while any other part that is empty or
    // only white space vanishes with its label and bar. Text that is kept keeps its blanks, as "
    // أحمد " shows.
    const struct {
        model::ProjectInfo info;
        const char* line;
    } cases[] = {
        {info(""), "المشروع: "},
        {info("  فيلا  "), "المشروع:   فيلا  "},
        {info("فيلا", "   "), "المشروع: فيلا"},
        {info("فيلا", " أحمد "), "المشروع: فيلا   |   العميل:  أحمد "},
        {info("", "", "", "", "", "", "ب"), "المشروع:    |   المراجعة: ب"},
        {info("م", "ع", "1", "حولي", "مكتب", "2024", "أ"),
         "المشروع: م   |   العميل: ع   |   القسيمة: 1   |   المنطقة: حولي   |   "
         "الاستشاري: مكتب   |   التاريخ: 2024   |   المراجعة: أ"},
        // A no-break space is white space too; a tab and a line break as well.
        {info("م", "\xC2\xA0", "\t", "\n", "", "", ""), "المشروع: م"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(project_line(c.info), c.line) << c.line;
}

TEST(ProjectLine, IgnoresTheOtherFields) {
    model::ProjectInfo with_others = info("م");
    // These fields are filled to prove that they add nothing to the line.
    with_others.block = "3";
    with_others.contractor = "مقاول";
    with_others.notes = "ملاحظة";
    EXPECT_EQ(project_line(with_others), "المشروع: م");
}

}  // namespace
}  // namespace zorv::xlsx
