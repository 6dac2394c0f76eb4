/*
 * Checks how quantity rows become an import plan: rows are sorted by category into walls,
 * openings, slabs, columns, footings and beam counts, and what needs a person's attention is added
 * as an issue. Floor names are resolved against the project, and heights and defaults come from
 * its settings, its floor data and the profile. Issues follow the order of the rows, with
 * summaries per floor at the end. Their row is an index into the plan's own list, whereas their
 * line refers to the file, so the tests check both.
 */
#include "cad_import/drawing_rows.hpp"

#include <gtest/gtest.h>
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::messages;

using model::Mesh;

// Layer, objects, sizes and notes keep their defaults; a test that needs them sets them
// afterwards.
QuantityRow row(std::string floor, std::string category, std::string type, MeasureKind kind,
                double value, std::uint64_t line) {
    QuantityRow r;
    r.floor = std::move(floor);
    r.category = std::move(category);
    r.type = std::move(type);
    r.kind = kind;
    r.value = value;
    r.line = line;
    return r;
}

model::Project sample_project() {
    model::Project project;
    project.settings = model::default_settings();
    // The second floor is listed twice on purpose, first without a height and then with 3.0, to
    // show that the first entry decides.
    project.info.floor_data = {{"الأرضي", 120, 3.2, ""},
                               {"الأول", std::nullopt, std::nullopt, ""},
                               {"الأول", 100, 3.0, ""}};
    return project;
}

TEST(MapQuantities, EmptyRowsGiveAnEmptyPlan) {
    EXPECT_EQ(map_quantities(sample_project(), {}, Profile{}), ImportPlan{});
}

TEST(MapQuantities, FloorsAndTheirChecks) {
    // Four spellings lead to one project floor. 1ST and 1st differ in case alone and pass as the
    // same name, FIRST is reported as a second name for that floor, and First Floor adds no
    // further message.
    std::vector<QuantityRow> rows = {
        row("1ST", "beam", "B1", MeasureKind::count, 1, 2),
        row("1st", "beam", "B1", MeasureKind::count, 1, 3),
        row("FIRST", "beam", "B1", MeasureKind::count, 1, 4),
        row("First Floor", "beam", "B1", MeasureKind::count, 1, 5),
        row("MEZZ", "beam", "B2", MeasureKind::count, 2, 6),
        row("MEZZ", "wall", "", MeasureKind::area, 2, 7),
        row("GROUND", "columns", "C1", MeasureKind::count, 2, 8),
    };
    const auto plan = map_quantities(sample_project(), rows, Profile{});
    // An unknown floor stays in the list under its own name. GROUND is listed although its single
    // row is dropped, because the floor is noted before the category is judged.
    EXPECT_EQ(plan.floors, (std::vector<std::string>{"الأول", "MEZZ", "الأرضي"}));
    const std::vector<std::string> expected = {
        "الدوران «1ST» و«FIRST» في الملف كلاهما = «الأول» — ستُحسب كمياته مرتين؛ احذف أحدهما من "
        "الملف أو صحح الربط",
        "الدور «MEZZ» غير معروف — اربطه بدور من أدوار المشروع",
        "الدور «MEZZ» غير معروف — اربطه بدور من أدوار المشروع",
        "«wall» يجب أن يكون length وليس Area — تم تجاهل السطر",
        "تصنيف غير معروف «columns» — تم تجاهل السطر",
    };
    EXPECT_EQ(messages(plan.issues), expected);
    EXPECT_EQ(plan.issues[0].line, 4U);
    EXPECT_EQ(plan.issues[0].sheet, "file");
    EXPECT_EQ(plan.issues[0].field, "floor");
    EXPECT_EQ(plan.issues[3].field, "kind");
    EXPECT_EQ(plan.issues[4].sev, Severity::Warn);
    // Beam rows are not added up: the four spellings of one floor give four entries, and MEZZ the
    // fifth.
    ASSERT_EQ(plan.beam_counts.size(), 5U);
    EXPECT_EQ(plan.beam_counts[4].floor, "MEZZ");
    EXPECT_EQ(plan.beam_counts[4].count, 2);
}

TEST(MapQuantities, CheckRows) {
    auto perimeter = row("GROUND", "check", "slab_perim", MeasureKind::check, 20, 2);
    auto perimeter2 = perimeter;
    perimeter2.value = 15;
    // A perimeter on an unknown floor is left out without an issue, so the expected list has no
    // message for it.
    auto unknown = row("MEZZ", "check", "SLAB_PERIM", MeasureKind::check, 5, 3);
    auto info = row("GROUND", "check", "EXPORT_INFO", MeasureKind::check, 0.01, 4);
    info.layer = " L1 ";
    // The value of this record is a unit of length: 0.01 is shown as centimetres, and 0.0011 fits
    // no known unit and is shown as a question mark.
    auto odd_unit = row("GROUND", "check", "EXPORT_INFO", MeasureKind::check, 0.0011, 5);
    auto twice = row("GROUND", "check", "DOUBLE_WALL", MeasureKind::check, 3.5, 6);
    twice.layer = "KX_WALL_EXT_20";
    twice.objects = 2;
    auto small = row("GROUND", "check", "UNIT_TOO_SMALL", MeasureKind::check, 2.456, 7);
    auto remark = row("GROUND", "check", "", MeasureKind::check, 0, 8);
    remark.layer = "note";
    const auto plan = map_quantities(
        sample_project(), {perimeter, perimeter2, unknown, info, odd_unit, twice, small, remark},
        Profile{});
    // Check rows describe the drawing and do not make a floor part of the plan. This matters
    // because applying a plan removes earlier imported rows of its floors.
    EXPECT_TRUE(plan.floors.empty());
    // Perimeters of one floor are added: 20 + 15 = 35.
    EXPECT_EQ(plan.slab_perimeter, (std::vector<std::pair<std::string, double>>{{"الأرضي", 35}}));
    const std::vector<std::string> expected = {
        "تصدير الدور «GROUND» من الرسمة: L1 — وحدة الرسم: سم",
        "تصدير الدور «GROUND» من الرسمة:  — وحدة الرسم: ؟",
        "الدور «GROUND»: الحائط KX_WALL_EXT_20 مرسوم بخطين في 2 موضعاً — حُسب مرة واحدة (حُذف 3.5 م "
        "من الطول). راجع الرسمة.",
        "الدور «GROUND»: الأطوال غير منطقية (متوسط 2.46 م) — غالباً اختيرت وحدة رسم خاطئة في "
        "KXEXPORT. أعد التصدير بالوحدة الصحيحة.",
        "ملاحظة من الأوتوكاد:  note",
    };
    EXPECT_EQ(messages(plan.issues), expected);
    EXPECT_EQ(plan.issues[2].sheet, "blockwork");
    EXPECT_EQ(plan.issues[3].sev, Severity::Error);
}

TEST(MapQuantities, Walls) {
    auto ext = row("GROUND", "wall", "", MeasureKind::length, 12.5, 2);
    // Without a type the wall's name comes from its layer. The prefix is taken off twice here,
    // leaving ext, which matches the profile's " ext " once that is trimmed.
    ext.layer = "KX_WALL_KX_WALL_ext";
    ext.objects = 4;
    auto lower = row("GROUND", "wall", "", MeasureKind::length, 3, 3);
    // The prefix is matched in upper case only, so this name stays whole, becomes KX_WALL_EXT and
    // finds no pair. The names themselves are compared without regard to case, as int_15 shows.
    lower.layer = "kx_wall_ext";
    auto missing_block = row("1ST", "wall", "int_15", MeasureKind::length, 4, 4);
    Profile profile;
    profile.wall_types = {{" ext ", "أبيض 20"}, {"INT_15", "غير موجود"}};
    const auto plan = map_quantities(sample_project(), {ext, lower, missing_block}, profile);
    ASSERT_EQ(plan.blockwork.size(), 3U);
    EXPECT_EQ(plan.blockwork[0].block_type, "أبيض 20");
    EXPECT_EQ(plan.blockwork[0].src, "cad:الأرضي");
    EXPECT_EQ(plan.blockwork[0].desc, "من الأوتوكاد — KX_WALL_KX_WALL_ext (4 عنصر)");
    EXPECT_EQ(plan.blockwork[0].length, 12.5);
    EXPECT_EQ(plan.blockwork[0].height, 3.2);
    EXPECT_FALSE(plan.blockwork[0].count);
    EXPECT_EQ(plan.blockwork[1].block_type, "");
    // A block type the settings do not know is still written to the row, next to the issue, so the
    // mapping stays visible.
    EXPECT_EQ(plan.blockwork[2].block_type, "غير موجود");
    EXPECT_FALSE(plan.blockwork[2].height);  // the first row of the floor has none
    const std::vector<std::string> expected = {
        "نوع الحائط «KX_WALL_EXT» غير مربوط بنوع طابوق",
        "نوع الطابوق «غير موجود» غير موجود في الإعدادات",
        "ارتفاع الدور «الأول» غير محدد في «بيانات المشروع»",
    };
    EXPECT_EQ(messages(plan.issues), expected);
    // Index of the wall in plan.blockwork, not of the quantity row.
    EXPECT_EQ(plan.issues[0].row, 1U);
    EXPECT_EQ(plan.issues[2].row, 2U);
    EXPECT_EQ(plan.issues[2].field, "height");
}

TEST(MapQuantities, OpeningSizesFromTheTypeName) {
    struct Case {
        std::string_view type;
        std::optional<double> width, height;
        std::string_view message;
    };
    // A single number up to 400 is taken as centimetres and a larger one as millimetres: D400
    // gives 4 m, D-401 gives 0.401 m. The message rounds that to 0.4 while the row keeps the full
    // value. DOOR90 shows that not just any word before a number is read as a size.
    const Case cases[] = {
        {"D-90X210", 0.9, 2.1, ""},
        {"W120", 1.2, std::nullopt, "«W120»: العرض 1.2 م من الاسم، والارتفاع غير مكتوب — أدخله"},
        {"WIN1500", 1.5, std::nullopt,
         "«WIN1500»: العرض 1.5 م من الاسم، والارتفاع غير مكتوب — أدخله"},
        {"D400", 4, std::nullopt, "«D400»: العرض 4 م من الاسم، والارتفاع غير مكتوب — أدخله"},
        {"D-401", 0.401, std::nullopt,
         "«D-401»: العرض 0.4 م من الاسم، والارتفاع غير مكتوب — أدخله"},
        {"DOOR90", std::nullopt, std::nullopt,
         "لا يوجد عرض × ارتفاع في اسم النوع «DOOR90» — أدخلهما"},
        {"W30", std::nullopt, std::nullopt, "لا يوجد عرض × ارتفاع في اسم النوع «W30» — أدخلهما"},
    };
    for (const auto& c : cases) {
        const auto plan = map_quantities(
            sample_project(),
            {row("GROUND", "window", std::string(c.type), MeasureKind::count, 2, 2)}, Profile{});
        ASSERT_EQ(plan.openings.size(), 1U);
        const auto& opening = plan.openings[0];
        EXPECT_EQ(opening.width, c.width) << c.type;
        EXPECT_EQ(opening.height, c.height) << c.type;
        EXPECT_EQ(opening.count, 2);
        EXPECT_EQ(opening.block_type, "أبيض 20");
        EXPECT_EQ(opening.desc, "شباك " + std::string(c.type));
        std::vector<std::string> expected;
        // A name with both sizes brings no size message, but the warning about the assumed block
        // type follows in each case.
        if (!c.message.empty()) expected.emplace_back(c.message);
        expected.emplace_back("نوع طابوق الجدار افتراضي («أبيض 20») — تحقق منه");
        EXPECT_EQ(messages(plan.issues), expected) << c.type;
    }
}

TEST(MapQuantities, SlabsAndTheirEndNotes) {
    auto exact = row("GROUND", "slab", "S1", MeasureKind::area, 12, 2);
    exact.x = 3;
    exact.y = 4;
    exact.notes = "T=15|T12@200 T&B";
    // 3 × 4.08 is 12.24 against an area of 12, 2% off, and passes. The next slab's 3 × 4.2 is
    // 12.6, 5% off, and is reported.
    auto near = exact;
    near.y = 4.08;
    near.notes = "T10@150";  // unmarked, no thickness
    near.line = 3;
    auto off = exact;
    off.y = 4.2;
    off.notes = "NOTRECT";
    off.line = 4;
    auto area_only = row("GROUND", "slab", "S4", MeasureKind::area, 12.5, 5);
    auto second_floor = row("1ST", "slab", "S5", MeasureKind::area, 6, 6);
    second_floor.x = 2;
    second_floor.y = 3;
    second_floor.thickness = 0.25;
    // The bar text names one direction and one face, so the bottom mesh in Y remains open. %%c is
    // AutoCAD's code for the diameter sign, and the message shows it as Ø.
    second_floor.notes = "X: T12@200 B|%%c10";
    const auto plan =
        map_quantities(sample_project(), {exact, near, off, area_only, second_floor}, Profile{});
    ASSERT_EQ(plan.slabs.size(), 5U);
    EXPECT_EQ(plan.slabs[0].thickness, 0.15);
    // T&B puts the mesh on both faces, and without a direction it holds for X and Y.
    EXPECT_EQ(plan.slabs[0].top_y, (Mesh{12, 200}));
    EXPECT_EQ(plan.slabs[0].kind, "سقف مصمت");
    EXPECT_EQ(plan.slabs[1].thickness, 0.2);
    // With an area alone, X takes the whole area and Y is 1, so the concrete quantity is right
    // although the bars cannot be worked out.
    EXPECT_EQ(plan.slabs[3].x, 12.5);
    EXPECT_EQ(plan.slabs[3].y, 1);
    EXPECT_EQ(plan.slabs[4].thickness, 0.25);
    EXPECT_EQ(plan.slabs[4].bot_x, (Mesh{12, 200}));
    const std::vector<std::string> expected = {
        "الباكية مش مستطيلة (شكل L أو ضلع مايل): X × Y = 3 × 4.2 مكافئين بنفس المساحة — راجع "
        "الحديد",
        "البعدين 3 × 4.2 لا يساويان المساحة 12 م² — راجعهما",
        "تسليح البلاطة غير مكتوب داخل الباكية — أدخل الفرش السفلي والعلوي",
        "المساحة 12.5 م² فقط — أدخل البعدين X و Y الحقيقيين لحساب الحديد",
        "نص تسليح البلاطة غير مفهوم: «Ø10» — أدخل الفرش بنفسك",
        "الفرش السفلي في اتجاه Y غير مكتوب في الباكية — أدخله",
        "دور «الأرضي»: 2 باكية من غير سُمك مكتوب داخلها — اعتُبرت 20 سم (من إعدادات الاستيراد). "
        "غيّر السُمك لو اللوحة بتقول غير كده",
        "دور «الأرضي»: فرش 1 باكية مكتوب على المسقط من غير «علوي/سفلي» — اعتُبر الفرش السفلي",
    };
    EXPECT_EQ(messages(plan.issues), expected);
    EXPECT_EQ(plan.issues[5].field, "bot_y");
    EXPECT_EQ(plan.issues[6].line, 0U);
    EXPECT_FALSE(plan.issues[6].row);
}

TEST(MapQuantities, ColumnsAndFootingsAwaitTheirSchedules) {
    // Both col and column are accepted, unlike the plural refused in FloorsAndTheirChecks.
    const auto plan = map_quantities(sample_project(),
                                     {row("GROUND", "col", " C1 ", MeasureKind::count, 4, 2),
                                      row("MEZZ", "column", "C2", MeasureKind::count, 1, 3),
                                      row("GROUND", "footing", "F1", MeasureKind::count, 3, 4)},
                                     Profile{});
    ASSERT_EQ(plan.columns.size(), 2U);
    EXPECT_EQ(plan.columns[0].mark, "C1");
    EXPECT_EQ(plan.columns[0].shape, "مستطيل");
    EXPECT_EQ(plan.columns[0].height, 3.2);
    // A floor missing from the project has no height to offer, but its column is kept.
    EXPECT_FALSE(plan.columns[1].height);
    ASSERT_EQ(plan.footings.size(), 1U);
    EXPECT_EQ(plan.footings[0].count, 3);
    EXPECT_EQ(plan.footings[0].src, "cad:الأرضي");
    EXPECT_EQ(plan.issues[0].message, "القطاع والحديد من جدول الأعمدة");
    EXPECT_EQ(plan.issues[0].row, 0U);
    EXPECT_EQ(plan.issues[2].row, 1U);  // after the unknown floor
    EXPECT_EQ(plan.issues.back().message, "الأبعاد والفرش من جدول القواعد");
}

}  // namespace
}  // namespace zorv::cad_import
