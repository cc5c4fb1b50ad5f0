// SPDX-License-Identifier: GPL-3.0-or-later
#include "fire/fire_file.h"

#include "app/change_hint.h"
#include "jetfan/jet_file.h"
#include "platform/vb.h"
#include "shaft/sj_file.h"

#include <algorithm>
#include <utility>

namespace fire {

namespace {

/// The fields of each line of a file's bytes (GBK), split as scheme::SchemeReader splits them: no byte of a
/// GBK character after its first is a quote, a comma, a blank or a line end, so the bytes split alike.
std::vector<std::size_t> lineFields(std::string_view gbk) {
    std::vector<std::size_t> lines;
    std::size_t at = 0, fields = 0;
    bool fieldDue = false;
    while (at < gbk.size() || fieldDue) {
        fieldDue = false;
        std::size_t from = at;
        if (const std::size_t b = gbk.find_first_not_of(" \t", at);
            b != std::string_view::npos && gbk[b] == '"') {
            const std::size_t close = gbk.find('"', b + 1);
            if (close == std::string_view::npos) {
                break; // a quoted text cut off runs to the end of the file
            }
            from = close + 1;
        }
        const std::size_t end = gbk.find_first_of(",\r\n", from);
        ++fields;
        if (end == std::string_view::npos) {
            break;
        }
        if (gbk[end] == ',') {
            fieldDue = true;
            at = end + 1;
            continue;
        }
        lines.push_back(std::exchange(fields, 0));
        at = end + (gbk[end] == '\r' && end + 1 < gbk.size() && gbk[end + 1] == '\n' ? 2 : 1);
    }
    if (fields > 0) {
        lines.push_back(fields);
    }
    return lines;
}

/// Walks the records of a .fir through the reader of its fields. Where the line ends are known (a file's
/// bytes), a record is taken only from a line that holds the fields the record has: a line of another
/// shape is passed over and the file is not whole, so that no field is taken for another. Without them (a
/// reader alone) every record is taken from the fields as they come.
class Records {
public:
    Records(scheme::SchemeReader& in, const std::vector<std::size_t>* lines) : in(in), lines_(lines) {}

    bool byLines() const { return lines_ != nullptr; }
    bool atEnd() const { return byLines() ? line_ >= lines_->size() : in.AtEnd(); }
    /// The lines not read yet; 0 without line ends.
    std::size_t linesLeft() const { return byLines() && line_ < lines_->size() ? lines_->size() - line_ : 0; }
    /// The fields of the line `ahead` lines on; 0 past the end (or without line ends).
    std::size_t fieldsAhead(std::size_t ahead = 0) const {
        return byLines() && line_ + ahead < lines_->size() ? (*lines_)[line_ + ahead] : 0;
    }
    /// Whether the next record, of `fields` fields, is there to be read; a line of another shape is passed
    /// over, and a missing one, and `whole` is then cleared.
    bool next(std::size_t fields, bool& whole) {
        if (!byLines()) {
            return true;
        }
        const std::size_t held = fieldsAhead();
        skip(1);
        if (held != fields || held == 0) {
            in.Skip(held);
            whole = false;
            return false;
        }
        return true;
    }
    /// Passes over `n` lines without reading their fields (the caller has read them or skips them).
    void skip(std::size_t n) { line_ += n; }
    /// Passes over `n` lines and their fields.
    void pass(std::size_t n) {
        for (std::size_t i = 0; i < n && !atEnd(); ++i) {
            in.Skip(fieldsAhead());
            skip(1);
        }
    }

    scheme::SchemeReader& in;

private:
    const std::vector<std::size_t>* lines_;
    std::size_t line_ = 0;
};

/// A count as SchemeReader::NextWhole takes one.
std::optional<long long> wholeOf(const std::string& text) {
    const std::optional<double> value = vb::StrictNumber(text);
    const double r = value ? vb::RoundHalfEven(*value) : 0;
    if (!value || !(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return std::nullopt;
    }
    return static_cast<long long>(r);
}

/// The rows of one list by its count, as a reader alone takes them. False when the count is over the
/// limit (`refused`): nothing after it is read.
bool readRows(scheme::SchemeReader& in, bool ports, std::vector<std::string>& rows,
              std::optional<RefusedCount>& refused) {
    in.Skip(1);
    const std::optional<long long> n = in.NextWhole();
    if (n && *n > kMaxFirRows) {
        refused = RefusedCount{ports, *n};
        return false;
    }
    const long long count = std::min<long long>(n.value_or(0), static_cast<long long>(in.FieldCount()));
    for (long long i = 0; i < count; ++i) {
        std::optional<std::string> row = in.NextText();
        if (!row) {
            break;
        }
        rows.push_back(std::move(*row));
    }
    return true;
}

/// The two lists where the line ends are known: a row is a line of one field, and the lists run from the
/// second line to the first line of more fields. A count that is no number, or one that does not match the
/// rows, leaves the file not whole; the rows are then split at the title of the ports (at the fire points'
/// count where the title is gone), so that no row goes into the other list and no later line is read as
/// a row. False when the reading stops: a count over the limit, or lists that cannot be told apart.
bool readListsByLines(Records& r, FirSettings& fir) {
    std::vector<std::string> t;
    while (r.fieldsAhead() == 1) {
        t.push_back(r.in.NextText().value_or(std::string()));
        r.skip(1);
    }
    const std::size_t L = t.size();
    if (L < 2) {
        fir.Whole = false;
        return false;
    }
    const std::optional<long long> fires = wholeOf(t[1]);
    if (fires && *fires > kMaxFirRows) {
        fir.Refused = RefusedCount{false, *fires};
        return false;
    }
    const bool counted = fires && *fires >= 0;
    std::size_t title = counted ? std::min(static_cast<std::size_t>(*fires) + 2, L) : L;
    std::optional<long long> ports = title + 1 < L ? wholeOf(t[title + 1]) : std::nullopt;
    if (!ports || *ports < 0 || title + 2 + static_cast<std::size_t>(*ports) != L) {
        fir.Whole = false;
        if (const auto at = std::find(t.begin() + 2, t.end(), kFirTitlePorts); at != t.end()) {
            title = static_cast<std::size_t>(at - t.begin());
        } else if (!counted) {
            return false;
        }
        ports = title + 1 < L ? wholeOf(t[title + 1]) : std::nullopt;
    }
    fir.FireLocs.assign(t.begin() + 2, t.begin() + static_cast<std::ptrdiff_t>(title));
    if (ports && *ports > kMaxFirRows) {
        fir.Refused = RefusedCount{true, *ports};
        return false;
    }
    fir.ExsmokePiles.assign(t.begin() + static_cast<std::ptrdiff_t>(std::min(title + 2, L)), t.end());
    return true;
}

template <std::size_t N>
void readBooleans(scheme::SchemeReader& in, std::array<std::optional<bool>, N>& a, bool& whole) {
    for (auto& f : a) {
        f = in.NextBoolean();
        whole = whole && f.has_value();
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

// The record of the last collection, when the file holds one; false when it is cut short or its line
// holds other fields than its count gives.
bool readCollected(Records& r, std::optional<CollectedRecord>& record) {
    scheme::SchemeReader& in = r.in;
    const std::optional<std::string> field = in.PeekText();
    if (field && field->starts_with(kOldCollectedTitle)) {
        bool whole = true;
        if (r.next(1, whole)) {
            in.NextText();
            record = readOldCollected(*field);
        }
        return whole;
    }
    if (!field || *field != kCollectedTitle) {
        return true;
    }
    const std::size_t held = r.fieldsAhead();
    r.skip(1);
    if (r.byLines() && held < 2) {
        in.Skip(held);
        return false;
    }
    in.NextText();
    const std::optional<long long> n = in.NextWhole();
    if (!n || *n < 0 || *n > kMaxCollectedFields ||
        (r.byLines() && held != 2 + 2 * static_cast<std::size_t>(*n))) {
        in.Skip(held > 2 ? held - 2 : 0);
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

namespace {

/// The records of the file in order; `lines` gives the fields of each line where the bytes are at hand.
FirSettings readFir(scheme::SchemeReader& in, const std::vector<std::size_t>* lines) {
    FirSettings fir;
    Records r(in, lines);
    if (r.byLines() ? !readListsByLines(r, fir)
                    : !readRows(in, false, fir.FireLocs, fir.Refused) ||
                          !readRows(in, true, fir.ExsmokePiles, fir.Refused)) {
        return fir;
    }
    // The settings, each record on its line, and the reserve records after them, which every file this
    // window ever wrote holds whole: where the reserve stands after more or fewer lines than the settings
    // take, none of those lines is taken for a setting.
    constexpr std::size_t kSettings = 7;
    std::size_t ahead = 0;
    const auto reserveAt = [&r](std::size_t line) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(kFirReserveRecords); ++k) {
            if (r.fieldsAhead(line + k) != static_cast<std::size_t>(kFirReserveFields)) {
                return false;
            }
        }
        return true;
    };
    while (ahead < r.linesLeft() && !reserveAt(ahead)) {
        ++ahead;
    }
    const bool reserveFound = ahead < r.linesLeft();
    if (reserveFound && ahead != kSettings) {
        fir.Whole = false;
        r.pass(ahead);
    } else {
        if (r.next(4, fir.Whole)) {
            // A tick is clear, ticked or greyed; any other value is none the window can show.
            for (auto& c : fir.Checks) {
                const std::optional<long long> v = in.NextWhole();
                const bool tick = v && *v >= 0 && *v <= 2;
                fir.Whole = fir.Whole && tick;
                if (tick) {
                    c = static_cast<int>(*v);
                }
            }
        }
        if (r.next(3, fir.Whole)) {
            readBooleans(in, fir.VentModes, fir.Whole);
        }
        if (r.next(2, fir.Whole)) {
            readBooleans(in, fir.TrafficModes, fir.Whole);
        }
        if (r.next(2, fir.Whole)) {
            readBooleans(in, fir.WindDirections, fir.Whole);
        }
        if (r.next(5, fir.Whole)) {
            in.NextTexts(fir.Texts);
        }
        if (r.next(2, fir.Whole)) {
            in.NextTexts(fir.Range);
        }
        if (r.next(2, fir.Whole)) {
            in.NextTexts(fir.WindRatio);
        }
    }
    if (r.byLines()) {
        if (!reserveFound) {
            fir.Whole = false;
            return fir;
        }
        r.pass(static_cast<std::size_t>(kFirReserveRecords));
    } else {
        constexpr int kReserve = kFirReserveRecords * kFirReserveFields;
        int reserve = 0;
        while (reserve < kReserve && in.NextText()) {
            ++reserve;
        }
        if (reserve < kReserve) {
            fir.Whole = false;
            return fir;
        }
    }
    // The direction record came later: a file of the releases before it ends here.
    if (r.atEnd()) {
        return fir;
    }
    // Taken only as a pair: a record cut after "#FALSE#" would otherwise select neither direction.
    bool directions = true;
    if (r.next(2, directions)) {
        const std::optional<bool> first = in.NextBoolean();
        const std::optional<bool> second = in.NextBoolean();
        directions = first && second;
        if (directions) {
            fir.TwoWayDirections = {first, second};
        }
    }
    if (!directions) {
        fir.Whole = false;
        if (!r.byLines()) {
            return fir;
        }
    }
    if (!readCollected(r, fir.Collected)) {
        fir.Whole = false;
        if (!r.byLines()) {
            return fir;
        }
    }
    if (const std::optional<std::string> title = in.PeekText(); title && *title == kFirePointTitle) {
        bool whole = true;
        if (r.next(2, whole)) {
            in.NextText();
            fir.FirePoint = in.NextWhole();
        }
        fir.Whole = fir.Whole && fir.FirePoint.has_value();
    }
    // A line after the last record this window writes is none it wrote.
    if (r.byLines() && !r.atEnd()) {
        fir.Whole = false;
    }
    return fir;
}

} // namespace

FirSettings ReadFirFile(scheme::SchemeReader& in) {
    return readFir(in, nullptr);
}

FirSettings ReadFirBytes(std::string_view gbk) {
    // Every record this window writes ends on a line end: a file ending elsewhere was cut, also inside
    // its last record, where the reading alone cannot tell a value cut short from a whole one. What
    // follows the last line end is dropped.
    const std::size_t lineEnd = gbk.find_last_of("\r\n");
    const std::string_view kept = gbk.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd + 1);
    scheme::SchemeReader in;
    in.Parse(kept);
    const std::vector<std::size_t> lines = lineFields(kept);
    FirSettings fir = readFir(in, &lines);
    if (kept.size() != gbk.size() && !fir.Refused) {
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
