// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/jet_group_list.h"

#include "app/geometry.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/layout.h"
#include "platform/number_domain.h"

#include <string>
#include <tuple>

using app::guarded;
using platform::ListItem;

namespace jetfan {

std::optional<std::string> StationOutsideTunnel(double station) {
    // A station that no tunnel could hold is refused before the published tunnel's ends are
    // consulted.
    if (std::optional<std::string> far = app::station_range_problem(station)) {
        return far;
    }
    const double start = modPublic::StartPile, end = modPublic::EndPile;
    // Without the tunnel's ends as numbers there is nothing to hold the station against.
    if (modPublic::LackingOf({&modPublic::StartPile, &modPublic::EndPile}) || start == end) {
        return std::nullopt;
    }
    // The product is positive only when the station lies beyond both ends on the same side, so it
    // works whichever end is larger. Example: with ends 1000 and 2000, station 2500 gives 1500 ×
    // 500 > 0 and is refused, station 1500 gives 500 × −500 < 0 and is kept, and either end gives
    // 0 and is kept.
    if ((station - start) * (station - end) > 0) {
        return std::string("桩号超出隧道范围");
    }
    return std::nullopt;
}

void DeclareGroupBoxes(const GroupBoxes& boxes) {
    // A station left blank is none, not the station 0.
    platform::Layout::entries({.refusedNumbers = {&boxes.pile},
                               .aboveZero = {&boxes.fans, &boxes.rise},
                               .anyValue = {&boxes.pile}});
    // The boxes use StationOutsideTunnel as the station's range check, on top of the domains
    // declared above.
    boxes.pile.setRangeCheck(StationOutsideTunnel);
}

std::optional<std::string> GroupRowRefusal(const GroupBoxes& boxes) {
    // The columns are checked in row order (station, fans, rise), and only the first one that
    // fails is named.
    const std::pair<const platform::TextBox*, const char*> columns[] = {
        {&boxes.pile, "桩号"}, {&boxes.fans, "本组台数"}, {&boxes.rise, "升压力"}};
    for (const auto& [box, name] : columns) {
        if (const platform::Reading read = box->number(); !read) {
            // A range check's sentence names the station itself.
            return read.why.starts_with(name) ? read.why : read.named(name);
        }
    }
    return std::nullopt;
}

std::optional<std::string> GroupListRefusal(platform::ListView& list) {
    using platform::Domain;
    std::optional<std::string> refused;
    guarded([&] {
        // List items are numbered from 1, and the loop stops once a row has been refused.
        for (int i = 1; i <= list.ListItems.Count() && !refused; ++i) {
            const ListItem& row = list.ListItems(i);
            // Only the station (the row's text) and the rise (sub-item 2) are checked here; the
            // fan count in sub-item 1 is not.
            for (const auto& [text, domain, name] :
                 {std::tuple{row.Text(), Domain::Any, "桩号"},
                  std::tuple{row.SubItems(2), Domain::AboveZero, "升压力"}}) {
                if (const platform::Reading read = platform::ReadNumber(text, domain, false);
                    !read && !refused) {
                    refused = "射流风机布置第" + std::to_string(i) + "行的" + read.named(name);
                }
            }
        }
    });
    return refused;
}

void FillGroupRow(ListItem& row, const GroupBoxes& boxes) {
    // The row's text holds the station, sub-item 1 the fans and sub-item 2 the rise, the same
    // places that ShowGroupRow and GroupListRefusal read.
    row.setText(boxes.pile.Text());
    row.setSubItems(1, boxes.fans.Text());
    row.setSubItems(2, boxes.rise.Text());
}

void UpdateSelectedGroup(platform::ListView& list, const GroupBoxes& boxes) {
    ListItem* row = list.SelectedItem();
    if (list.ListItems.Count() == 0 || row == nullptr) {
        return;
    }
    FillGroupRow(*row, boxes);
}

void DeleteSelectedGroup(platform::ListView& list) {
    // The selected index counts from 1; any index outside the list, such as when nothing is
    // selected, removes nothing.
    const int i = list.SelectedIndex();
    if (i >= 1 && i <= list.ListItems.Count()) {
        list.ListItems.Remove(i);
    }
}

void ShowGroupRow(ListItem& row, const GroupBoxes& boxes) {
    guarded([&] { boxes.pile.set(row.Text()); });
    guarded([&] { boxes.fans.set(row.SubItems(1)); });
    guarded([&] { boxes.rise.set(row.SubItems(2)); });
}

void FillJetModelBox(platform::ComboBox& box) {
    for (const JetFanModel& model : modPublic::JetModels) {
        box.AddItem(model.JetName);
    }
}

std::optional<JetFanModel> ChosenJetModel(const platform::ComboBox& box) {
    const int position = box.ListIndex();
    // A negative list index means no model is chosen; position 0 is read as table entry 1.
    if (position < 0) {
        return std::nullopt;
    }
    const JetFanModel* model = modPublic::JetModels.Get(static_cast<std::size_t>(position) + 1);
    if (model == nullptr) {
        return std::nullopt;
    }
    return *model;
}

int FanDataColumn(platform::Layout& layout, platform::Container& parent,
                  const platform::Layout::Column& shape, int top, const FanDataBoxes& boxes) {
    // The rows are laid out in the order listed, each label beside its box.
    return layout.column(parent, shape, top,
                         {{"选择常用型号", &boxes.model},
                          {"风机流量(m^3/s)", &boxes.flow},
                          {"出口直径Dj(m)", &boxes.outletDiameter},
                          {"出口面积Aj(m^2)", &boxes.outletArea},
                          {"出口风速vj(m/s)", &boxes.outletSpeed},
                          {"风机功率(kW)", &boxes.power},
                          {"升压力Δpj(Pa)", &boxes.rise}});
}

} // namespace jetfan
