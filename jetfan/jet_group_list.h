// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/jet_models.h"
#include "platform/controls.h"
#include "platform/layout.h"

#include <optional>
#include <string>

/// The list of jet-fan groups and the model box that the jet-fan, shaft and multi-shaft windows share.
namespace jetfan {

/// The boxes of one group row: its station, the fans of the group and the group's pressure rise.
struct GroupBoxes {
    platform::TextBox& pile;
    platform::TextBox& fans;
    platform::TextBox& rise;
};

/// The first box of a group row that holds no value its column can have, named by its column with why
/// ("桩号不是数", "本组台数不大于0", "桩号超出隧道范围"); nullopt when the boxes hold a group. The boxes' own
/// domains and range checks decide (see DeclareGroupBoxes).
std::optional<std::string> GroupRowRefusal(const GroupBoxes& boxes);

/// The first station or rise of the list of groups, which the curve reads, that holds no value its column
/// can have, named with its row and column ("射流风机布置第3行的升压力未填"): a station, and a rise above 0
/// as the row's box takes it; nullopt when every row holds them. Rows from a file come in as it holds them.
std::optional<std::string> GroupListRefusal(platform::ListView& list);

/// Declares what the boxes of a group row hold: a station within the tunnel as the main window publishes
/// it, a count of fans and a pressure rise above 0.
void DeclareGroupBoxes(const GroupBoxes& boxes);

/// Why `station` is no place for a fan of the tunnel the main window publishes ("桩号超出隧道范围"), or of
/// any tunnel; nullopt when it lies within the tunnel, ends included, or no tunnel is published yet.
std::optional<std::string> StationOutsideTunnel(double station);

/// Writes the boxes into `row`.
void FillGroupRow(platform::ListItem& row, const GroupBoxes& boxes);

/// Writes the boxes into the selected group row; nothing while the list is empty.
void UpdateSelectedGroup(platform::ListView& list, const GroupBoxes& boxes);

/// Removes the selected group row, when there is one.
void DeleteSelectedGroup(platform::ListView& list);

/// Shows `row` in the boxes; a box that fails to take its text leaves the others to take theirs.
void ShowGroupRow(platform::ListItem& row, const GroupBoxes& boxes);

/// Adds the name of every model of the shared table to `box`, in table order.
void FillJetModelBox(platform::ComboBox& box);

/// A copy of the model chosen in `box`; none while nothing is chosen or the table no longer has it.
std::optional<JetFanModel> ChosenJetModel(const platform::ComboBox& box);

/// The boxes of one fan's data as the jet-fan windows show them.
struct FanDataBoxes {
    platform::ComboBox& model;
    platform::TextBox& flow;
    platform::TextBox& outletDiameter;
    platform::TextBox& outletArea;
    platform::TextBox& outletSpeed;
    platform::TextBox& power;
    platform::TextBox& rise;
};

/// The rows of one fan's data from `top` as a column of `shape`: model, flow, outlet diameter, area and
/// speed, power and rise. Returns the top below them.
int FanDataColumn(platform::Layout& layout, platform::Container& parent,
                  const platform::Layout::Column& shape, int top, const FanDataBoxes& boxes);

} // namespace jetfan
