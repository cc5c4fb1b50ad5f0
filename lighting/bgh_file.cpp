// SPDX-License-Identifier: GPL-3.0-or-later
#include "lighting/bgh_file.h"

#include "app/change_hint.h"
#include "lighting/kept_circuits.h"
#include "lighting/lighting_files.h"
#include "platform/vb.h"
#include "platform/record_layout.h"

namespace lighting {

namespace {

// The loop stops early at the end of the input, and a negative count reads nothing. A text that
// fails to read is kept as "" so later volumes keep their positions. The result is always engaged.
std::optional<std::vector<std::string>> readTexts(scheme::SchemeReader& in, long long count) {
    std::vector<std::string> texts;
    for (long long i = 0; i < count && !in.AtEnd(); ++i) {
        texts.push_back(in.NextText().value_or(""));
    }
    return texts;
}

} // namespace

BghContents ReadBgh(scheme::SchemeReader& in) {
    BghContents c;
    // With no readable count, every field stays nullopt and the controls keep what they show.
    const std::optional<long long> n = in.NextWhole();
    if (!n) {
        return c;
    }
    // The count is refused before anything is read, so Volumes stays nullopt and no vector grows
    // to the stored size.
    if (*n > kMaxTrafficVolumes) {
        c.RefusedVolumeCount = *n;
        return c;
    }
    c.Volumes = readTexts(in, *n);

    // These reads follow WriteBgh's order exactly; moving one on either side shifts every field
    // after it.
    c.Speed = in.NextText();
    c.Length = in.NextText();
    c.TwoWay = in.NextBoolean();
    c.OneWay = in.NextBoolean();
    c.Mixed = in.NextBoolean();

    c.SkyRatio = in.NextText();
    c.Surroundings = in.NextWhole();
    // The same eight fields in the same order as the writer's loop, so the two stay in step.
    for (std::optional<std::string>* field :
         {&c.Slope, &c.Height, &c.PreLength, &c.Span, &c.k, &c.Discount, &c.L20, &c.Ds}) {
        *field = in.NextText();
    }
    c.Mode = in.NextWhole();

    const std::optional<long long> m = in.NextWhole();
    // Without a row count, Zones, Traffic, TunnelSpeed and TunnelLength all stay nullopt.
    if (!m) {
        return c;
    }
    std::vector<BghZoneRow> rows;
    for (long long i = 0; i < *m && !in.AtEnd(); ++i) {
        BghZoneRow row;
        row.Luminance = in.NextText();
        row.Length = in.NextText();
        rows.push_back(row);
    }
    c.Zones = std::move(rows);
    // The reserve fields are passed over unread so that the trailing records line up with where
    // WriteBgh put them.
    in.Skip(static_cast<std::size_t>(kReserveRecords) * kReserveFields);
    c.Traffic = in.NextText();
    c.TunnelSpeed = in.NextText();
    c.TunnelLength = in.NextText();
    return c;
}

BghContents ReadBghBytes(std::string_view gbk) {
    const auto read = scheme::BytesReader(ReadBgh);
    BghContents c = read(gbk);
    // A refused count ended the reading on purpose, so only a full reading is checked against the
    // writer's layout.
    if (!c.RefusedVolumeCount && !scheme::KeepLaidOut(gbk, c, read, WriteBgh)) {
        c.Damaged = true;
    }
    return c;
}

BghContents KeepOfficeDefaults(const BghContents& t, const OwnTunnel& own) {
    BghContents c;
    // Volumes holds exactly one entry, even when own.Traffic is "".
    c.Volumes = std::vector<std::string>{own.Traffic};
    c.Speed = own.Speed;
    c.Length = own.Length;
    c.TwoWay = own.TwoWay;
    c.OneWay = !own.TwoWay;
    c.Mixed = false;
    c.SkyRatio = t.SkyRatio;
    c.Surroundings = t.Surroundings;
    c.Slope = own.Slope;
    c.Height = t.Height;
    c.PreLength = t.PreLength;
    c.Span = t.Span;
    c.Mode = t.Mode;
    return c;
}

scheme::SchemeWriter WriteBgh(const BghContents& c) {
    scheme::SchemeWriter out;
    // A nullopt field writes as "", false or -1, so reading it back gives a value rather than
    // nullopt.
    const std::vector<std::string> volumes = c.Volumes.value_or(std::vector<std::string>{});
    out.Whole(static_cast<long long>(volumes.size())).EndRecord();
    for (const std::string& v : volumes) {
        out.Text(v).EndRecord();
    }
    out.Text(c.Speed.value_or(""))
        .Text(c.Length.value_or(""))
        .Boolean(c.TwoWay.value_or(false))
        .Boolean(c.OneWay.value_or(false))
        .Boolean(c.Mixed.value_or(false))
        .EndRecord();
    out.Text(c.SkyRatio.value_or("")).Whole(c.Surroundings.value_or(-1));
    for (const std::optional<std::string>* field :
         {&c.Slope, &c.Height, &c.PreLength, &c.Span, &c.k, &c.Discount, &c.L20, &c.Ds}) {
        out.Text(field->value_or(""));
    }
    out.EndRecord();
    out.Whole(c.Mode.value_or(-1)).EndRecord();
    const std::vector<BghZoneRow> zones = c.Zones.value_or(std::vector<BghZoneRow>{});
    out.Whole(static_cast<long long>(zones.size())).EndRecord();
    for (const BghZoneRow& row : zones) {
        out.Text(row.Luminance.value_or("")).Text(row.Length.value_or("")).EndRecord();
    }
    out.ReserveRecords(kReserveRecords, kReserveFields);
    // Traffic is written whenever a tunnel record follows, even if it is itself unset. Its empty
    // text then keeps TunnelSpeed and TunnelLength in the record position the reader expects.
    if (c.Traffic || c.TunnelSpeed || c.TunnelLength) {
        out.Text(c.Traffic.value_or("")).EndRecord();
    }
    if (c.TunnelSpeed || c.TunnelLength) {
        out.Text(c.TunnelSpeed.value_or("")).Text(c.TunnelLength.value_or("")).EndRecord();
    }
    return out;
}

std::string TunnelChangeHint(const std::string& speed, const std::string& length, double tunnelSpeed,
                             double tunnelLength) {
    std::string changes;
    const auto compare = [&](const char* name, const std::string& kept, double now, const char* unit) {
        // The leading number of the kept text is compared: kept "80" against 100 names a change,
        // and "80km" against 80 agrees.
        if (vb::Val(kept) != now) {
            app::AddChange(changes, name, app::OrBlank(ShownText(kept)), vb::CStr(now) + unit);
        }
    };
    compare("设计时速", speed, tunnelSpeed, "km/h");
    compare("隧道长度", length, tunnelLength, "m");
    // The closing sentence is added only when at least one change was named; otherwise the empty
    // text is returned.
    return changes.empty() ? changes
                           : "主窗口中" + changes + "，本步仍为原数据，采用新数据须在本步修改并重新计算。";
}

} // namespace lighting
