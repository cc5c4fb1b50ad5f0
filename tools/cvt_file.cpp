// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cvt_file.h"

#include "platform/record_layout.h"

namespace tools {

namespace {

// Trailing records of a written file are kReserveRecords records of kReserveFields fields each.
constexpr int kReserveRecords = 4;
constexpr int kReserveFields = 12;

} // namespace

// Fields are read in exactly the order WriteCvt writes them, field by field, so a change to either
// function's sequence must be made in the other too.
CvtContents ReadCvt(scheme::SchemeReader& in) {
    CvtContents c;
    // Fills each listed field from the next text in turn. A field keeps nullopt when NextText
    // yields nothing.
    const auto texts = [&in](std::initializer_list<std::optional<std::string>*> fields) {
        for (std::optional<std::string>* field : fields) {
            *field = in.NextText();
        }
    };
    texts({&c.A, &c.TunnelL, &c.TubeL, &c.D, &c.RHO});
    for (std::optional<bool>& type : c.Type) {
        type = in.NextBoolean();
    }
    texts({&c.G, &c.t, &c.Q0});
    c.Method1 = in.NextWhole();
    texts({&c.PHI0, &c.b0, &c.k, &c.P, &c.L0, &c.LF});
    c.Method2 = in.NextWhole();
    c.FireFuse = in.NextBoolean();
    c.Electric = in.NextBoolean();
    texts({&c.b1});
    c.Method3 = in.NextWhole();
    texts({&c.PHI1, &c.b2, &c.L1});
    c.Method4 = in.NextWhole();
    texts({&c.HP});
    c.MixedForced = in.NextBoolean();
    c.MixedExhaust = in.NextBoolean();
    texts({&c.v, &c.Q1, &c.N, &c.qPerPerson, &c.Q2});
    // When no diesel row count is read, Diesel stays nullopt and reading goes on with Q3.
    if (const std::optional<long long> n = in.NextWhole()) {
        std::vector<std::array<std::string, 5>> rows;
        // Rows already read are kept even if fewer than n arrive.
        const bool whole = in.NextTextRows(*n, std::array<std::string, 5>{}, rows);
        c.Diesel.emplace();
        for (const auto& [k, Ni, Num, Ti, wi] : rows) {
            c.Diesel->push_back({k, Ni, Num, Ti, wi});
        }
        // If the row list ended short, every field after it stays nullopt in the result.
        if (!whole) {
            return c;
        }
    }
    texts({&c.Q3, &c.GasName, &c.C, &c.gas, &c.Q4, &c.ptot, &c.XZ, &c.Q4Again, &c.lambda, &c.TunnelLAgain,
           &c.H1, &c.H2, &c.H, &c.FanNum});
    c.Parallel = in.NextBoolean();
    c.Series = in.NextBoolean();
    texts({&c.Ratio, &c.Qf, &c.Pf, &c.zeta, &c.Q5});
    return c;
}

CvtContents ReadCvtBytes(std::string_view gbk) {
    const auto read = scheme::BytesReader(ReadCvt);
    CvtContents c = read(gbk);
    // A result that KeepLaidOut rejects for these bytes is still returned, with Damaged set.
    if (!scheme::KeepLaidOut(gbk, c, read, WriteCvt)) {
        c.Damaged = true;
    }
    return c;
}

scheme::SchemeWriter WriteCvt(const CvtContents& c) {
    scheme::SchemeWriter w;
    const auto texts = [&w](std::initializer_list<const std::optional<std::string>*> fields) {
        for (const std::optional<std::string>* field : fields) {
            w.Text(field->value_or(""));
        }
    };
    // An absent option is written as false.
    const auto flag = [&w](const std::optional<bool>& value) { w.Boolean(value.value_or(false)); };
    // An absent list position is written as -1, the value for no selection.
    const auto position = [&w](const std::optional<long long>& value) { w.Whole(value.value_or(-1)); };
    texts({&c.A, &c.TunnelL, &c.TubeL, &c.D, &c.RHO});
    w.EndRecord();
    for (const std::optional<bool>& type : c.Type) {
        flag(type);
    }
    w.EndRecord();
    texts({&c.G, &c.t, &c.Q0});
    w.EndRecord();
    position(c.Method1);
    texts({&c.PHI0, &c.b0, &c.k, &c.P, &c.L0, &c.LF});
    w.EndRecord();
    position(c.Method2);
    flag(c.FireFuse);
    flag(c.Electric);
    texts({&c.b1});
    w.EndRecord();
    position(c.Method3);
    texts({&c.PHI1, &c.b2, &c.L1});
    position(c.Method4);
    texts({&c.HP});
    flag(c.MixedForced);
    flag(c.MixedExhaust);
    w.EndRecord();
    texts({&c.v, &c.Q1});
    w.EndRecord();
    texts({&c.N, &c.qPerPerson, &c.Q2});
    w.EndRecord();
    // An absent diesel list writes a count of 0 and no rows, which reads back as an empty list,
    // not nullopt.
    const std::vector<DieselRowTexts> rows = c.Diesel.value_or(std::vector<DieselRowTexts>{});
    w.Whole(static_cast<long long>(rows.size())).EndRecord();
    for (const DieselRowTexts& row : rows) {
        w.Text(row.k).Text(row.Ni).Text(row.Num).Text(row.Ti).Text(row.wi).EndRecord();
    }
    texts({&c.Q3});
    w.EndRecord();
    texts({&c.GasName, &c.C, &c.gas, &c.Q4});
    w.EndRecord();
    texts({&c.ptot, &c.XZ, &c.Q4Again});
    w.EndRecord();
    texts({&c.lambda, &c.TunnelLAgain, &c.H1, &c.H2, &c.H});
    w.EndRecord();
    texts({&c.FanNum});
    flag(c.Parallel);
    flag(c.Series);
    texts({&c.Ratio, &c.Qf, &c.Pf});
    w.EndRecord();
    texts({&c.zeta, &c.Q5});
    // zeta and Q5 fill fields 0 and 1, so ten blank texts pad this record to kReserveFields = 12.
    for (int field = 2; field < kReserveFields; ++field) {
        w.Text("");
    }
    w.EndRecord();
    // The padded record counts as the first reserve record, so only kReserveRecords − 1 = 3 more
    // are reserved.
    w.ReserveRecords(kReserveRecords - 1, kReserveFields);
    return w;
}

} // namespace tools
