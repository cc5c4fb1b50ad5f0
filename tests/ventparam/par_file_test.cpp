// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/par_file.h"
#include "ventparam/result_inputs.h"

#include "platform/textcodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

namespace {

ventparam::ParContents Read(const std::string& utf8) {
    scheme::SchemeReader in;
    in.Parse(textcodec::ToGbk(utf8));
    return ventparam::ReadPar(in);
}

const std::string kTwoRows = "\"[通风计算]\"\r\n"
                             "\"0.6\",\"0.02\",\"\",\"2.5\"\r\n"
                             "\"60\",\"0.876\",\"2.13\",\"0.5\",\"5.37\",\"1\",\"0.300\",\"2.36\"\r\n"
                             "2\r\n"
                             "\"1200\",\"0.5\"\r\n"
                             "\"K1+300\",\"1.2\"\r\n"
                             "\"0.250\",\"2.14\"\r\n"
                             "3\r\n"
                             "#TRUE#\r\n";

TEST(ParFile, ReadsEveryRecordInOrder) {
    const ventparam::ParContents par = Read(kTwoRows);
    EXPECT_EQ(par.zeta_e, "0.6");
    EXPECT_EQ(par.lambda_r, "0.02");
    EXPECT_EQ(par.v_n, "2.5");
    EXPECT_EQ(par.Record3[ventparam::kQQ_req], "60");
    EXPECT_EQ(par.Record3[ventparam::kv_r], "0.876");
    EXPECT_EQ(par.Record3[ventparam::kxi_cl], "1");
    EXPECT_EQ(par.Record3[ventparam::kAA_m], "2.36");
    ASSERT_TRUE(par.ZetaRows);
    ASSERT_EQ(par.ZetaRows->size(), 2u);
    EXPECT_EQ((*par.ZetaRows)[1].Pile, "K1+300");
    EXPECT_EQ((*par.ZetaRows)[1].Zeta, "1.2");
    EXPECT_EQ(par.r_1_Bidirection, "0.250");
    EXPECT_EQ(par.AA_m_Bidirection, "2.14");
    EXPECT_EQ(par.SchemeIndex, 3);
    EXPECT_EQ(par.Exchange, true);
}

TEST(ParFile, WritingThenReadingGivesEveryTextBack) {
    const ventparam::ParContents par = Read(kTwoRows);
    const std::string bytes = ventparam::WritePar(par).Bytes();
    EXPECT_EQ(textcodec::FromGbk(bytes), kTwoRows);
}

TEST(ParFile, AFileEndingEarlyGivesNothingPastItsEnd) {
    // Cut inside the second loss row: the whole first row only, nothing after.
    const std::string cut = kTwoRows.substr(0, kTwoRows.find("\"K1+300\""));
    const ventparam::ParContents par = Read(cut + "\"K1+300\"");
    ASSERT_TRUE(par.ZetaRows);
    ASSERT_EQ(par.ZetaRows->size(), 1u);
    EXPECT_EQ((*par.ZetaRows)[0].Pile, "1200");
    EXPECT_FALSE(par.r_1_Bidirection);
    EXPECT_FALSE(par.SchemeIndex);
    EXPECT_FALSE(par.Exchange);

    // Cut inside record 3: its first two fields, no rows.
    const ventparam::ParContents early =
        Read("\"[通风计算]\"\r\n\"0.6\",\"0.02\",\"\",\"2.5\"\r\n\"60\",\"0.9\"");
    EXPECT_EQ(early.v_n, "2.5");
    EXPECT_EQ(early.Record3[ventparam::kv_r], "0.9");
    EXPECT_FALSE(early.Record3[ventparam::kAA_cs]);
    EXPECT_FALSE(early.ZetaRows);

    const ventparam::ParContents empty = Read("");
    EXPECT_FALSE(empty.zeta_e);
    EXPECT_FALSE(empty.ZetaRows);
}

TEST(ParFile, ARowCountBeyondTheFileCreatesNoRows) {
    const ventparam::ParContents par = Read("\"[通风计算]\"\r\n\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\","
                                            "\"\",\"\",\"\",\"\"\r\n30000\r\n\"1\",\"2\"\r\n");
    ASSERT_TRUE(par.ZetaRows);
    EXPECT_EQ(par.ZetaRows->size(), 1u);
}

TEST(ParFile, TextWhereANumberBelongs) {
    // A count that is no number counts as no rows and the records after it still read; a scheme position
    // or switch that is no number stays unread.
    const ventparam::ParContents par =
        Read("\"[通风计算]\"\r\n\"\",\"\",\"\",\"\"\r\n\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\nabc\r\n"
             "\"0.2\",\"2.0\"\r\nxyz\r\nmaybe\r\n");
    ASSERT_TRUE(par.ZetaRows);
    EXPECT_TRUE(par.ZetaRows->empty());
    EXPECT_EQ(par.AA_m_Bidirection, "2.0");
    EXPECT_FALSE(par.SchemeIndex);
    EXPECT_FALSE(par.Exchange);
}

// Each field of the file in order, the rows last.
std::vector<std::optional<std::string>> FieldsOf(const ventparam::ParContents& p) {
    const auto text = [](const auto& v) { return v ? std::optional(std::to_string(*v)) : std::nullopt; };
    std::vector f{p.zeta_e,          p.lambda_r,         p.v_n,
                  p.r_1_Bidirection, p.AA_m_Bidirection, text(p.SchemeIndex),
                  text(p.CaseIndex), text(p.Exchange)};
    f.insert(f.end(), p.Record3.begin(), p.Record3.end());
    for (const ventparam::ZetaRow& row : p.ZetaRows.value_or(std::vector<ventparam::ZetaRow>{})) {
        f.push_back(row.Pile + "|" + row.Zeta);
    }
    return f;
}

TEST(ParFile, ACutOrAnEditedFieldIsNamedOrReadInPlaceAndNeverShortened) {
    const std::string lastRelease = textcodec::ToGbk(kTwoRows),
                      bytes = lastRelease + textcodec::ToGbk("\"交通工况\",2\r\n");
    const auto whole = FieldsOf(ventparam::ReadParFile(bytes));
    // Cut at every byte ("2.14 cut to "2 among them): named unless before the case, nothing read shortened.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        const ventparam::ParContents par = ventparam::ReadParFile(bytes.substr(0, cut));
        EXPECT_EQ(par.damaged, cut != lastRelease.size() && cut != bytes.size()) << cut;
        const auto read = FieldsOf(par);
        EXPECT_TRUE(std::equal(read.begin(), read.end(), whole.begin(), [](auto& r, auto& w) {
            return !r || r == w;
        })) << cut;
    }
    // Each field blank or "abc": read in its place with nothing else moved, or the file named.
    for (std::size_t at = 0; (at = bytes.find_first_of(",\n", at) + 1) < bytes.size();) {
        for (const std::string typed : {"", "abc"}) {
            const auto par =
                ventparam::ReadParFile(bytes.substr(0, at) + (bytes[at] == '"' ? '"' + typed + '"' : typed) +
                                       bytes.substr(bytes.find_first_of(",\r", at + 1)));
            const auto read = FieldsOf(par);
            const int moved = std::inner_product(read.begin(), read.end(), whole.begin(), 0, std::plus<>(),
                                                 std::not_equal_to<>());
            EXPECT_TRUE(par.damaged || (read.size() == whole.size() && moved <= 1)) << at;
        }
    }
}

// What a scheme window reopened under step 2's inputs says of the ones its results were computed with.
TEST(ResultInputs, ChangeHintNamesWhatDiffersOfWhatIsCompared) {
    using namespace ventparam;
    // clang-format off
    const ResultInputs stored{
        "单向正常交通", "330.89", "0", "0.6", "0.02", "2.5", "2.36", "3.1", {{"10100", "0.5"}},
        TunnelInputs{"10000", "15235", "右线", "1.01", "10000", "11000", {"10420,1.56", "15235,-1.84"},
                     {"15235,63.96,31.21,8.197"}, {"175.62", "155.27"}}};
    // clang-format on
    const auto with = [&stored](auto change) {
        ResultInputs now = stored;
        change(now);
        return now;
    };
    const std::string tail = "，原计算结果已清空，请重新计算。";
    const struct {
        ResultInputs now;
        unsigned compared;
        std::string hint;
    } rows[] = {
        // Numbers by the number their text holds.
        {with([](auto& s) { s.Vn = "2.50"; }), ~0u, ""},
        {with([](auto& s) { s.ZetaE = "0.5"; }), kStep2Lambda | kStep2Vn, ""},
        // A text that is no number is no number its leading digits make.
        {with([](auto& s) { s.Lambda = "0.02x"; }), kStep2Lambda,
         "隧道壁面摩阻系数λr已由0.02变为0.02x" + tail},
        {with([](auto& s) { s.Exchange = "1"; }), kStep2Exchange, "按换气需风量控制已由否变为是" + tail},
        {with([](auto& s) { s.Losses.clear(); }), kStep2Losses, "局部压力损失已由10100:0.5变为空" + tail},
        {with([](auto& s) {
             s.Am = "";
             s.Losses[0].Zeta = "0.50";
         }),
         ~0u, "车辆等效阻抗面积Am(单向)已由2.36变为空" + tail},
        // A row's cells by their numbers too; a list of another length as a whole; a file that kept no
        // tunnel is compared with step 2 only.
        {with([](auto& s) { s.Tunnel->Sections[0] = "15235.00,63.960,31.21,8.197"; }), ~0u, ""},
        {with([](auto& s) { s.Tunnel->Slopes.push_back("16000,0.5"); }), kTunnelSlopes,
         "隧道纵坡已由2行变为3行" + tail},
        {with([](auto& s) { s.Tunnel->Demands[1] = "229.26"; }), kTunnelDemands,
         "出口需风量已由155.27变为229.26" + tail},
        {with([](auto& s) { s.Tunnel.reset(); }), ~0u, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(InputsChangeHint(stored, row.now, row.compared, {"入口需风量", "出口需风量"}), row.hint);
    }
    // Kept and read back whole; a damaged tunnel field leaves step 2's inputs and no tunnel.
    for (const bool damaged : {false, true}) {
        scheme::SchemeWriter out;
        WriteResultInputs(out, stored);
        std::string bytes = out.Bytes(), tunnelLine = textcodec::ToGbk("|右线");
        bytes.erase(bytes.find(tunnelLine), damaged ? tunnelLine.size() : 0);
        scheme::SchemeReader in;
        in.Parse(bytes);
        const std::optional<ResultInputs> read = ReadResultInputs(in);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Lambda, "0.02");
        EXPECT_EQ(read->Tunnel.has_value(), !damaged);
        if (!damaged) {
            EXPECT_EQ(InputsChangeHint(stored, *read, ~0u), "");
            EXPECT_EQ(read->Tunnel->Sections, stored.Tunnel->Sections);
        }
    }
}

} // namespace
