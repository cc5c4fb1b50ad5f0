// SPDX-License-Identifier: GPL-3.0-or-later
#include "fire/fire_file.h"

#include "app/change_hint.h"
#include "jetfan/jet_file.h"
#include "platform/vb.h"
#include "shaft/sj_file.h"

#include <algorithm>

namespace fire {

namespace {

std::vector<std::string> readRows(scheme::SchemeReader& in, bool ports,
                                  std::optional<RefusedCount>& refused) {
    std::vector<std::string> rows;
    const std::optional<long long> n = in.NextWhole();
    if (!n || *n <= 0) {
        return rows;
    }
    if (*n > kMaxFirRows) {
        refused = RefusedCount{ports, *n};
        return rows;
    }
    const long long count = std::min<long long>(*n, static_cast<long long>(in.FieldCount()));
    for (long long i = 0; i < count; ++i) {
        std::optional<std::string> row = in.NextText();
        if (!row) {
            break;
        }
        rows.push_back(std::move(*row));
    }
    return rows;
}

template <std::size_t N> void readBooleans(scheme::SchemeReader& in, std::array<std::optional<bool>, N>& a) {
    for (auto& f : a) {
        f = in.NextBoolean();
    }
}

// The shafts' ports from a station and a short-passage length given as texts.
double portOf(const std::string& pile, const std::string& ds, bool rightLine) {
    return rightLine ? vb::Val(pile) + vb::Val(ds) : vb::Val(pile) - vb::Val(ds);
}

// A collection of the last releases kept the model, η, wind and ports in one field: "[收集信息]" and the
// four parts between bars, the ports between semicolons.
constexpr const char* kOldCollectedTitle = "[收集信息]";
constexpr char kOldPart = '|', kOldPortSeparator = ';';
constexpr const char* kCollectedTitle = "[收集记录]";
/// More fields than collecting ever takes: a count above it is no count this window wrote.
constexpr long long kMaxCollectedFields = 100;
constexpr std::string_view kListSeparator = "、";
constexpr const char* kFirePointTitle = "[所选火灾点]";

std::optional<CollectedRecord> readOldCollected(const std::string& field) {
    const std::vector<std::string> parts =
        vb::Split(field.substr(std::string_view(kOldCollectedTitle).size()), kOldPart);
    if (parts.size() != 4) {
        return std::nullopt;
    }
    return CollectedRecord{
        {"射流风机型号", parts[0]},
        {"位置摩阻损失折减系数", parts[1]},
        {"隧道内自然风速vn", parts[2]},
        {kCollectedPorts, CollectedList(parts[3].empty() ? std::vector<std::string>{}
                                                         : vb::Split(parts[3], kOldPortSeparator))}};
}

// The record of the last collection, when the file holds one; false when it is cut short.
bool readCollected(scheme::SchemeReader& in, std::optional<CollectedRecord>& record) {
    const std::optional<std::string> field = in.PeekText();
    if (field && field->starts_with(kOldCollectedTitle)) {
        in.NextText();
        record = readOldCollected(*field);
        return true;
    }
    if (!field || *field != kCollectedTitle) {
        return true;
    }
    in.NextText();
    const std::optional<long long> n = in.NextWhole();
    if (!n || *n < 0 || *n > kMaxCollectedFields) {
        return false;
    }
    CollectedRecord got;
    for (long long i = 0; i < *n; ++i) {
        std::optional<std::string> name = in.NextText();
        std::optional<std::string> value = in.NextText();
        if (!name || !value) {
            return false;
        }
        got.push_back({std::move(*name), std::move(*value)});
    }
    record = std::move(got);
    return true;
}

bool sameValue(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = CollectedStations(a), y = CollectedStations(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const std::string& p, const std::string& q) {
        const std::optional<double> u = vb::StrictNumber(p), v = vb::StrictNumber(q);
        return u && v ? *u == *v : p == q;
    });
}

} // namespace

std::optional<std::string> CollectedValue(const CollectedRecord& record, std::string_view name) {
    for (const CollectedField& f : record) {
        if (f.Name == name) {
            return f.Value;
        }
    }
    return std::nullopt;
}

void SetCollectedValue(CollectedRecord& record, std::string_view name, const std::string& value) {
    for (CollectedField& f : record) {
        if (f.Name == name) {
            f.Value = value;
            return;
        }
    }
    record.push_back({std::string(name), value});
}

std::string CollectedList(const std::vector<std::string>& stations) {
    std::string text;
    for (const std::string& s : stations) {
        text += (text.empty() ? "" : std::string(kListSeparator)) + s;
    }
    return app::OrBlank(text);
}

std::vector<std::string> CollectedStations(const std::string& value) {
    std::vector<std::string> items;
    if (value == "空") {
        return items;
    }
    std::size_t from = 0;
    for (std::size_t at; (at = value.find(kListSeparator, from)) != std::string::npos;
         from = at + kListSeparator.size()) {
        items.push_back(value.substr(from, at - from));
    }
    items.push_back(value.substr(from));
    return items;
}

namespace {

std::string namedChanges(const CollectedRecord& was, const CollectedRecord& now) {
    std::string changes;
    for (const CollectedField& f : now) {
        const std::optional<std::string> before = CollectedValue(was, f.Name);
        if (before && !sameValue(*before, f.Value)) {
            app::AddChange(changes, f.Name, app::OrBlank(*before), app::OrBlank(f.Value));
        }
    }
    return changes;
}

} // namespace

std::string CollectedChangeHint(const CollectedRecord& was, const CollectedRecord& now) {
    const std::string changes = namedChanges(was, now);
    return changes.empty() ? changes
                           : changes + "，本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。";
}

std::string TakenChangeHint(const CollectedRecord& was, const CollectedRecord& now) {
    const std::string changes = namedChanges(was, now);
    return changes.empty() ? changes : changes + "，原计算结果已清空，请重新计算。";
}

FirSettings ReadFirFile(scheme::SchemeReader& in) {
    FirSettings fir;
    in.Skip(1);
    fir.FireLocs = readRows(in, false, fir.Refused);
    if (fir.Refused) {
        return fir;
    }
    in.Skip(1);
    fir.ExsmokePiles = readRows(in, true, fir.Refused);
    if (fir.Refused) {
        return fir;
    }
    for (auto& c : fir.Checks) {
        if (const std::optional<long long> v = in.NextWhole()) {
            c = static_cast<int>(std::clamp<long long>(*v, -1, 3));
        }
    }
    readBooleans(in, fir.VentModes);
    readBooleans(in, fir.TrafficModes);
    readBooleans(in, fir.WindDirections);
    in.NextTexts(fir.Texts);
    in.NextTexts(fir.Range);
    in.NextTexts(fir.WindRatio);
    // Every file this window ever wrote ends its reserve records whole; the direction record came later.
    constexpr int kReserve = kFirReserveRecords * kFirReserveFields;
    int reserve = 0;
    while (reserve < kReserve && in.NextText()) {
        ++reserve;
    }
    if (reserve < kReserve) {
        fir.Whole = false;
        return fir;
    }
    if (in.AtEnd()) {
        return fir;
    }
    // Taken only as a pair: a record cut after "#FALSE#" would otherwise select neither direction.
    const std::optional<bool> first = in.NextBoolean();
    const std::optional<bool> second = in.NextBoolean();
    if (first && second) {
        fir.TwoWayDirections = {first, second};
    } else {
        fir.Whole = false;
        return fir;
    }
    if (!readCollected(in, fir.Collected)) {
        fir.Whole = false;
        return fir;
    }
    if (const std::optional<std::string> title = in.PeekText(); title && *title == kFirePointTitle) {
        in.NextText();
        fir.FirePoint = in.NextWhole();
        fir.Whole = fir.FirePoint.has_value();
    }
    return fir;
}

FirSettings ReadFirBytes(std::string_view gbk) {
    scheme::SchemeReader in;
    in.Parse(gbk);
    FirSettings fir = ReadFirFile(in);
    if (fir.Refused) {
        return fir;
    }
    // Every record this window writes ends on a line end: a file ending elsewhere was cut, also inside
    // its last record, where the reading alone cannot tell a value cut short from a whole one.
    if (std::optional<scheme::SchemeReader> kept = scheme::WholeRecordsReader(gbk)) {
        fir = ReadFirFile(*kept);
        fir.Whole = false;
    }
    return fir;
}

std::size_t OrderedPosition(std::size_t count, const std::function<double(std::size_t)>& stationAt,
                            double station) {
    std::size_t low = 0, high = count;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (stationAt(mid) > station) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

scheme::SchemeWriter WriteFirFile(const FirSettings& fir) {
    scheme::SchemeWriter out;
    out.Text(kFirTitleFires).EndRecord();
    out.Whole(static_cast<long long>(fir.FireLocs.size())).EndRecord();
    for (const std::string& row : fir.FireLocs) {
        out.Text(row).EndRecord();
    }
    out.Text(kFirTitlePorts).EndRecord();
    out.Whole(static_cast<long long>(fir.ExsmokePiles.size())).EndRecord();
    for (const std::string& row : fir.ExsmokePiles) {
        out.Text(row).EndRecord();
    }
    for (const auto& c : fir.Checks) {
        out.Whole(c.value_or(0));
    }
    out.EndRecord();
    for (const auto& b : fir.VentModes) {
        out.Boolean(b.value_or(false));
    }
    out.EndRecord();
    for (const auto& b : fir.TrafficModes) {
        out.Boolean(b.value_or(false));
    }
    out.EndRecord();
    for (const auto& b : fir.WindDirections) {
        out.Boolean(b.value_or(false));
    }
    out.EndRecord();
    out.TextRecord(fir.Texts);
    out.TextRecord(fir.Range);
    out.TextRecord(fir.WindRatio);
    out.ReserveRecords(kFirReserveRecords, kFirReserveFields);
    for (const auto& b : fir.TwoWayDirections) {
        out.Boolean(b.value_or(false));
    }
    out.EndRecord();
    if (const std::optional<CollectedRecord>& c = fir.Collected) {
        out.Text(kCollectedTitle).Whole(static_cast<long long>(c->size()));
        for (const CollectedField& f : *c) {
            out.Text(f.Name).Text(f.Value);
        }
        out.EndRecord();
    }
    if (fir.FirePoint) {
        out.Text(kFirePointTitle).Whole(*fir.FirePoint).EndRecord();
    }
    return out;
}

std::optional<CollectedScheme> CollectJetScheme(scheme::SchemeReader& in) {
    const jetfan::JetFileContents jet = jetfan::ReadJetFile(in);
    if (!jet.Record2[jetfan::kJetName] || !jet.Record2[jetfan::keta]) {
        return std::nullopt;
    }
    CollectedScheme out;
    out.JetModel = jet.Record2[jetfan::kJetName];
    out.Eta = jet.Record2[jetfan::keta];
    return out;
}

std::optional<CollectedScheme> CollectSjScheme(scheme::SchemeReader& in, bool rightLine) {
    const shaft::SjFileContents sj = shaft::ReadSjFile(in);
    if (!sj.ShaftPile || !sj.Passage[0] || !sj.Inlet[8] || !sj.Inlet[10]) {
        return std::nullopt;
    }
    CollectedScheme out;
    out.Ports.push_back(portOf(*sj.ShaftPile, *sj.Passage[0], rightLine));
    out.JetModel = sj.Inlet[8];
    out.Eta = sj.Inlet[10];
    return out;
}

std::optional<CollectedScheme> CollectMsjScheme(scheme::SchemeReader& in, bool rightLine) {
    constexpr int kShaftFields = 39, kShaftDs = 34, kSectionFields = 16, kSectionModel = 13;
    CollectedScheme out;
    in.Skip(1);
    const std::optional<long long> shafts = in.NextWhole();
    if (!shafts) {
        return std::nullopt;
    }
    for (long long k = 0; k < *shafts; ++k) {
        std::array<std::string, kShaftFields> f;
        for (auto& field : f) {
            std::optional<std::string> t = in.NextText();
            if (!t) {
                return std::nullopt;
            }
            field = std::move(*t);
        }
        out.Ports.push_back(portOf(f[0], f[kShaftDs], rightLine));
    }
    const std::optional<long long> sections = in.NextWhole();
    if (!sections) {
        return std::nullopt;
    }
    for (long long k = 0; k < *sections; ++k) {
        for (int j = 0; j < kSectionFields; ++j) {
            std::optional<std::string> t = in.NextText();
            if (!t) {
                return std::nullopt;
            }
            if (j == kSectionModel) {
                out.JetModel = std::move(*t);
            }
        }
    }
    return out;
}

} // namespace fire
