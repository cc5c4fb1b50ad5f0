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

constexpr char kPart = '|', kPortSeparator = ';';

std::optional<CollectedFigures> readCollected(scheme::SchemeReader& in) {
    const std::optional<std::string> field = in.PeekText();
    if (!field || !field->starts_with(kFirCollectedTitle)) {
        return std::nullopt;
    }
    in.NextText();
    const std::vector<std::string> parts =
        vb::Split(field->substr(std::string_view(kFirCollectedTitle).size()), kPart);
    if (parts.size() != 4) {
        return std::nullopt;
    }
    CollectedFigures c{parts[0], parts[1], parts[2], {}};
    if (!parts[3].empty()) {
        c.Ports = vb::Split(parts[3], kPortSeparator);
    }
    return c;
}

std::string listed(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += (text.empty() ? "" : "、") + row;
    }
    return text.empty() ? std::string("空") : text;
}

bool sameStations(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return vb::Val(x) == vb::Val(y); });
}

} // namespace

std::string CollectedChangeHint(const CollectedFigures& was, const CollectedFigures& now) {
    std::string changes;
    const auto add = [&changes](const char* name, const std::string& from, const std::string& to) {
        app::AddChange(changes, name, app::OrBlank(from), app::OrBlank(to));
    };
    const std::string model = was.JetModel.value_or(""), eta = was.Eta.value_or("");
    if (now.JetModel && *now.JetModel != model) {
        add("射流风机型号", model, *now.JetModel);
    }
    if (now.Eta && vb::Val(*now.Eta) != vb::Val(eta)) {
        add("位置摩阻损失折减系数", eta, *now.Eta);
    }
    if (vb::Val(now.Vn) != vb::Val(was.Vn)) {
        add("隧道内自然风速vn", was.Vn, now.Vn);
    }
    if (!sameStations(was.Ports, now.Ports)) {
        add("收集的排烟口桩号", listed(was.Ports), listed(now.Ports));
    }
    return changes.empty() ? changes
                           : changes + "，本窗口仍按收集时的取值计算：请按“收集信息”取用，或确认保留。";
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
    fir.Collected = readCollected(in);
    return fir;
}

FirSettings ReadFirBytes(std::string_view gbk) {
    scheme::SchemeReader in;
    in.Parse(gbk);
    FirSettings fir = ReadFirFile(in);
    if (fir.Whole || fir.Refused) {
        return fir;
    }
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
    if (const std::optional<CollectedFigures>& c = fir.Collected) {
        std::string field = kFirCollectedTitle;
        for (const std::string& part : {c->JetModel.value_or(""), c->Eta.value_or(""), c->Vn}) {
            field += part + kPart;
        }
        for (std::size_t i = 0; i < c->Ports.size(); ++i) {
            field += (i == 0 ? "" : std::string(1, kPortSeparator)) + c->Ports[i];
        }
        out.Text(field).EndRecord();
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
