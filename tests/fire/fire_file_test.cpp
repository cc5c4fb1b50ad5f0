// SPDX-License-Identifier: GPL-3.0-or-later
#include "fire/fire_file.h"

#include "jetfan/jet_file.h"
#include "platform/textcodec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds settings whose byte layout is spelled out below: a blank third fire location, a check
// value of 2, and Boolean lists that mix both values, so the writer and reader face empty strings
// and both Boolean spellings.
fire::FirSettings sample() {
    return fire::FirSettings{.FireLocs = {"11000", "12500.5", ""},
                             .ExsmokePiles = {"10000", "15235"},
                             .Checks = {1, 0, 1, 2},
                             .VentModes = {false, true, false},
                             .TrafficModes = {false, true},
                             .WindDirections = {true, false},
                             .Texts = {"12.5", "180.25", "1120型射流风机", "20", "0.876"},
                             .Range = {"11000", "12000"},
                             .WindRatio = {"2.53", "70"},
                             .TwoWayDirections = {false, true}};
}

// Encodes a UTF-8 literal to GBK before parsing, because the reader is fed the same encoded bytes
// that WriteFirFile produces; each call yields its own reader, so a test that reads twice builds
// two.
scheme::SchemeReader readerOf(const std::string& utf8) {
    scheme::SchemeReader in;
    in.Parse(textcodec::ToGbk(utf8));
    return in;
}

TEST(FirFile, RecordsInOrderWithFiveReserveRecords) {
    const std::string bytes = fire::WriteFirFile(sample()).Bytes();
    // One reserve record is a line of empty quoted fields ending in CRLF; the expected file holds
    // five of them before the two-way direction line.
    const std::string reserve = "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    // Each list is a quoted title, a count line and one quoted item per line; checks, modes and
    // directions are comma-separated lines with #TRUE#/#FALSE#; text fields are quoted and
    // comma-separated.
    const std::string expected =
        "\"[火灾位置]\"\r\n3\r\n\"11000\"\r\n\"12500.5\"\r\n\"\"\r\n\"[排烟口桩号]\"\r\n2\r\n"
        "\"10000\"\r\n\"15235\"\r\n1,0,1,2\r\n#FALSE#,#TRUE#,#FALSE#\r\n#FALSE#,#TRUE#\r\n"
        "#TRUE#,#FALSE#\r\n\"12.5\",\"180.25\",\"1120型射流风机\",\"20\",\"0.876\"\r\n"
        "\"11000\",\"12000\"\r\n\"2.53\",\"70\"\r\n" +
        reserve + reserve + reserve + reserve + reserve + "#FALSE#,#TRUE#\r\n";
    EXPECT_EQ(bytes, textcodec::ToGbk(expected));
}

TEST(FirFile, RoundTripKeepsEveryField) {
    scheme::SchemeReader in;
    // Reading what was just written must give back each field unchanged and mark the file Whole.
    in.Parse(fire::WriteFirFile(sample()).Bytes());
    const fire::FirSettings back = fire::ReadFirFile(in);
    const fire::FirSettings want = sample();
    EXPECT_EQ(back.FireLocs, want.FireLocs);
    EXPECT_EQ(back.ExsmokePiles, want.ExsmokePiles);
    EXPECT_EQ(back.Checks, want.Checks);
    EXPECT_EQ(back.VentModes, want.VentModes);
    EXPECT_EQ(back.TrafficModes, want.TrafficModes);
    EXPECT_EQ(back.WindDirections, want.WindDirections);
    EXPECT_EQ(back.Texts, want.Texts);
    EXPECT_EQ(back.Range, want.Range);
    EXPECT_EQ(back.WindRatio, want.WindRatio);
    EXPECT_EQ(back.TwoWayDirections, want.TwoWayDirections);
    EXPECT_TRUE(back.Whole);
}

// Cut anywhere before its reserve records, a file is not whole and holds no row or text but those
// written; without the direction record, as files were written before it, it is whole.
TEST(FirFile, ACutFileKeepsOnlyWholeRecords) {
    const std::string bytes = fire::WriteFirFile(sample()).Bytes();
    const fire::FirSettings want = sample();
    // Every prefix from the empty file up to the first reserve record is tried; the first pair of
    // empty quoted fields marks where that record starts.
    for (std::size_t cut = 0; cut < bytes.find("\"\",\"\","); ++cut) {
        const fire::FirSettings got = fire::ReadFirBytes(std::string_view(bytes).substr(0, cut));
        EXPECT_FALSE(got.Whole) << cut;
        // std::equal compares the rows read against the start of the written list, so a cut file
        // may hold fewer fire locations but never different ones.
        EXPECT_TRUE(std::equal(got.FireLocs.begin(), got.FireLocs.end(), want.FireLocs.begin())) << cut;
        // Texts entries are optional: an unread one stays empty, and a read one must match the
        // written value.
        EXPECT_TRUE(!got.Texts[1] || got.Texts[1] == want.Texts[1]) << cut;
    }
    // The last 16 bytes are exactly "#FALSE#,#TRUE#\r\n" (7 + 1 + 6 + 2), so this is the file
    // without its direction record: still Whole, with the directions left false.
    const fire::FirSettings old = fire::ReadFirBytes(bytes.substr(0, bytes.size() - 16));
    EXPECT_TRUE(old.Whole && !old.TwoWayDirections[0] && old.WindRatio == want.WindRatio);
    // Cut inside the collection's record, the last, a file is not whole and holds no record.
    fire::FirSettings collected = sample();
    collected.Collected = fire::CollectedRecord{{fire::kCollectedPorts, "10000、15235"}};
    const std::string withRecord = fire::WriteFirFile(collected).Bytes();
    // Cuts run from the length of the file without the record up to one byte short of the full
    // file; only the cut at exactly bytes.size(), where no part of the record is present, is
    // Whole.
    for (std::size_t cut = bytes.size(); cut + 1 < withRecord.size(); ++cut) {
        const fire::FirSettings got = fire::ReadFirBytes(std::string_view(withRecord).substr(0, cut));
        EXPECT_TRUE(!got.Collected && got.Whole == (cut == bytes.size())) << cut;
    }
    // The record of the last release is read as the fields it held; only those are compared.
    const fire::FirSettings last = fire::ReadFirBytes(
        bytes + textcodec::ToGbk("\"[收集信息]1120型射流风机|0.876|2.5|10000;15235\"\r\n"));
    ASSERT_TRUE(last.Whole && last.Collected);
    // Only the wind speed is named as changed. The ports "15235.0" against "15235" are not
    // reported, and the direction is not compared because the old record did not hold it.
    EXPECT_EQ(fire::CollectedChangeHint(*last.Collected, {{"隧道内自然风速vn", "4.5"},
                                                          {fire::kCollectedPorts, "10000、15235.0"},
                                                          {"洞内自然风方向", "从小桩号到大桩号"}}),
              "隧道内自然风速vn已由2.5变为4.5，本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。");
}

// A count that does not match its rows, or a line of another shape than its record, leaves the file not
// whole: the lists hold the rows the file holds and no later value moves.
TEST(FirFile, ADamagedCountOrLineMovesNoValue) {
    // The test works on UTF-8 text so that each damage can be written as a literal, then
    // re-encodes it to GBK before reading.
    const std::string bytes = textcodec::FromGbk(fire::WriteFirFile(sample()).Bytes());
    const fire::FirSettings want = sample();
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{"]\"\r\n3", "]\"\r\n2"},
                                                          {"]\"\r\n3", "]\"\r\n4"},
                                                          {"]\"\r\n3", "]\"\r\n\"\""},
                                                          {"]\"\r\n2", "]\"\r\nabc"},
                                                          {"1,0,1,2", "1,0,1"},
                                                          {"#TRUE#,#FALSE#\r\n\"12.5", "#TRUE#\r\n\"12.5"}}) {
        std::string damaged = bytes;
        // Only the first match is replaced: "]\"\r\n3" is the fire-location count, and "]\"\r\n2"
        // is the smoke-port count, because the first title is followed by 3.
        damaged.replace(damaged.find(from), from.size(), to);
        const fire::FirSettings got = fire::ReadFirBytes(textcodec::ToGbk(damaged));
        EXPECT_TRUE(!got.Whole && got.FireLocs == want.FireLocs && got.ExsmokePiles == want.ExsmokePiles &&
                    got.Texts == want.Texts && got.WindRatio == want.WindRatio &&
                    got.TwoWayDirections == want.TwoWayDirections)
            << to;
    }
}

TEST(FirFile, NoFirePointsPutTheSecondTitleRightAfterTheCount) {
    fire::FirSettings fir = sample();
    fir.FireLocs.clear();
    const std::string bytes = fire::WriteFirFile(fir).Bytes();
    // rfind with position 0 tests for a prefix: the count 0 must be followed at once by the second
    // title.
    EXPECT_EQ(bytes.rfind(textcodec::ToGbk("\"[火灾位置]\"\r\n0\r\n\"[排烟口桩号]\"\r\n"), 0), 0u);
}

TEST(FirFile, TruncatedAndMalformedFilesLeaveFieldsUnread) {
    // Empty: no rows, nothing to apply.
    scheme::SchemeReader empty = readerOf("");
    // An empty file leaves every optional entry unset, not zero or false.
    fire::FirSettings f = fire::ReadFirFile(empty);
    EXPECT_TRUE(f.FireLocs.empty());
    EXPECT_FALSE(f.Checks[0]);
    EXPECT_FALSE(f.Texts[0]);

    // A count beyond the rows present, ending early.
    scheme::SchemeReader cut = readerOf("\"[火灾位置]\"\r\n99\r\n\"11000\"\r\n");
    f = fire::ReadFirFile(cut);
    EXPECT_EQ(f.FireLocs, std::vector<std::string>{"11000"});
    EXPECT_TRUE(f.ExsmokePiles.empty());

    // Text where a number or a Boolean belongs, a negative count.
    scheme::SchemeReader bad = readerOf("\"t\"\r\n-3\r\n\"t\"\r\n0\r\nx,1,1,0\r\nyes,#TRUE#,#FALSE#\r\n");
    f = fire::ReadFirFile(bad);
    EXPECT_TRUE(f.FireLocs.empty());
    EXPECT_FALSE(f.Checks[0]);
    EXPECT_EQ(f.Checks[1], 1);
    EXPECT_FALSE(f.VentModes[0]);
    EXPECT_EQ(f.VentModes[1], true);
    EXPECT_FALSE(f.TrafficModes[0]);
}

TEST(SchemeFilesForFire, JetFileGivesModelAndEta) {
    jetfan::JetFileContents jet;
    // The model name sits at index 0 and η at index 5; a jet scheme gives no smoke ports.
    jet.Record2 = {"900型射流风机", "34.3", "0.6", "0.9", "1.2", "0.85", "", "21.81", "27.1"};
    scheme::SchemeReader in;
    in.Parse(jetfan::WriteJetFile(jet).Bytes());
    const auto got = fire::CollectJetScheme(in);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got->JetModel, "900型射流风机");
    EXPECT_EQ(*got->Eta, "0.85");
    EXPECT_TRUE(got->Ports.empty());
    // Cut before η: nothing is taken.
    scheme::SchemeReader cut = readerOf("\"[风机升压力计算]\"\r\n\"900型射流风机\",\"1\"\r\n");
    EXPECT_FALSE(fire::CollectJetScheme(cut));
}

TEST(SchemeFilesForFire, SeveralShaftsGivePortsByLineAndTheLastSectionsModel) {
    // Two shafts (2000, ds 30; 3000.5, ds 20), two sections with models A and B.
    std::string text = "\"[基本信息]\"\r\n2\r\n";
    for (const auto& [pile, ds] : {std::pair{"2000", "30"}, std::pair{"3000.5", "20"}}) {
        for (int j = 1; j <= 39; ++j) {
            // Each shaft row has 39 fields: the unquoted pile is field 1, the unquoted ds is field
            // 35, and the rest are quoted filler.
            text += j == 1 ? pile : j == 35 ? ds : "\"x\"";
            text += j == 39 ? "\r\n" : ",";
        }
    }
    text += "2\r\n";
    for (const char* m : {"A", "B"}) {
        for (int j = 1; j <= 16; ++j) {
            // Each section row has 16 quoted fields, with the model at field 14.
            text += j == 14 ? std::string("\"") + m + "\"" : "\"0\"";
            text += j == 16 ? "\r\n" : ",";
        }
    }
    scheme::SchemeReader right = readerOf(text);
    auto got = fire::CollectMsjScheme(right, true);
    ASSERT_TRUE(got);
    // On the right line a port is pile plus ds (2000 + 30, 3000.5 + 20); on the left line it is
    // pile minus ds (1970, 2980.5). The last section's model, B, is taken.
    EXPECT_EQ(got->Ports, (std::vector<double>{2030, 3020.5}));
    EXPECT_EQ(*got->JetModel, "B");
    EXPECT_FALSE(got->Eta);
    scheme::SchemeReader left = readerOf(text);
    got = fire::CollectMsjScheme(left, false);
    EXPECT_EQ(got->Ports, (std::vector<double>{1970, 2980.5}));
    // Cut in the second section: nothing is taken.
    scheme::SchemeReader cut = readerOf(text.substr(0, text.size() - 20));
    EXPECT_FALSE(fire::CollectMsjScheme(cut, true));
}

} // namespace
