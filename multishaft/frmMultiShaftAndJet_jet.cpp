// SPDX-License-Identifier: GPL-3.0-or-later
// The jet fans of the current section (model, outlet, position factor, rise of one fan and the fans the
// section needs) and the list of jet-fan groups with its editing and the group dialog.
#include "multishaft/frmMultiShaftAndJet.h"

#include "app/finite_box.h"
#include "app/frmReq.h"
#include "app/guarded.h"
#include "app/change_hint.h"
#include "app/hint_line.h"
#include "app/jet_models.h"
#include "app/modPublic.h"
#include "jetfan/jet_group_list.h"
#include "jetfan/jet_helpers.h"
#include "jetfan/jet_layout.h"
#include "jetfan/modPublic_jet.h"
#include "multishaft/frmSetMSJetPile.h"
#include "multishaft/ms_jet.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "shaft/box_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using app::guarded;
using platform::Forms;
using platform::ListItem;
using platform::TextBox;

namespace {

constexpr const char* kNoFanNeeded = "交通通风力与竖井风口升压力已足以克服本区段阻力，不需要射流风机。";
constexpr const char* kNoCount =
    "单台射流风机升压力Δpj不大于0（设计风速不低于出口风速或未选型号），不能确定风机数量。";

} // namespace

void frmMultiShaftAndJet::ShowJetModelData(const std::array<std::string, 3>* kept) {
    // The model's data shown with it are no change of the engineer's.
    const platform::ResultSteps::Quiet showing(results_);
    // A section without a model has no jet fan: the data of the model shown before is not its own.
    if (cmbJetModel.Text().empty()) {
        openModelData(false);
        app::EmptyBoxes({&txtFlow, &txtDD_j, &txtPower, &txtAA_j, &txtvj});
        txtZZ_j_Change();
        return;
    }
    guarded([&] {
        std::optional<JetFanModel> chosen;
        guarded([&] { chosen = jetfan::ChosenJetModel(cmbJetModel); });
        openModelData(!chosen);
        const auto typed = typedModels_.find(cmbJetModel.Text());
        if (kept == nullptr && !chosen && typed != typedModels_.end()) {
            kept = &typed->second;
        }
        if (kept != nullptr) {
            const std::array<std::string, 3> data = *kept;
            txtFlow.set(data[0]);
            txtDD_j.set(data[1]);
            txtPower.set(data[2]);
            return;
        }
        if (!chosen) {
            // A name first given: the data it is sized with are those shown beside it. A row's name with no
            // data typed for it has none, not the data of the row sized before.
            if (sizingRows_) {
                app::EmptyBoxes({&txtFlow, &txtDD_j, &txtPower});
            } else {
                modelDataChanged();
            }
            return;
        }
        const JetFanModel& m = *chosen;
        app::SetFiniteBox(txtFlow, m.Flow);
        app::SetFiniteBox(txtDD_j, m.DD);
        app::SetFiniteBox(txtPower, m.Power);
    });
    // No diameter gives no outlet, and no flow no outlet speed.
    const platform::Reading dd = platform::ReadNumber(txtDD_j.Text(), platform::Domain::AboveZero, false);
    if (dd) {
        app::SetFiniteBox(txtAA_j, jetfan::JetOutletArea(*dd), "0.000");
    } else {
        app::EmptyBoxes({&txtAA_j});
    }
    // The outlet speed is taken over the area as shown, rounded to three decimals.
    const platform::Reading flow = platform::ReadNumber(txtFlow.Text(), platform::Domain::AboveZero, false),
                            area = platform::ReadNumber(txtAA_j.Text(), platform::Domain::AboveZero, false);
    if (flow && area) {
        app::SetFiniteBox(txtvj, *flow / *area, "0.000");
    } else {
        app::EmptyBoxes({&txtvj});
    }
    txtZZ_j_Change();
}

void frmMultiShaftAndJet::cmbJetModel_Change() {
    ShowJetModelData();

    ListItem* row = nullptr;
    guarded([&] { row = lstShaftSection.SelectedItem(); });
    // A model picked for sections emptied since they were computed is kept for them; their fans are
    // sized when the sections are formed again, not from the figures they no longer show.
    if (!formingSections_ && !results_.computed(kFlowsStep)) {
        if (row != nullptr) {
            guarded([&] { row->setSubItems(13, cmbJetModel.Text()); });
        }
        showGroupsTip();
        return;
    }
    const std::string modelBefore = row != nullptr ? row->SubItems(13) : std::string();

    frmReq& req = Forms::instance<frmReq>();
    // A section whose fan is none, or whose fan's data or height are none, has no rise of one fan: said
    // beside the emptied figures, as a box left blank is.
    // A short passage (an even row) hangs no jet fans.
    std::string missing;
    const bool passage = row != nullptr && row->Index() % 2 == 0;
    if (cmbJetModel.Text().empty()) {
        missing = passage ? "" : "射流风机型号未选";
    } else {
        const platform::Reading flow = txtFlow.number(), dd = txtDD_j.number(), z = txtZZ_j.number();
        missing = shaft::FirstRefused({{flow, "风机流量"}, {dd, "出口直径Dj"}, {z, "悬挂高度Z"}});
    }
    if (!missing.empty() || cmbJetModel.Text().empty()) {
        guarded([this] { txtdeltap_j.set(""); });
    } else {
        double ar = std::nan("");
        guarded([&] { ar = req.GetAA_r((vb::Val(txtPile1.Text()) + vb::Val(txtPile2.Text())) * 0.5); });
        app::SetFiniteBox(txtdeltap_j, multishaft::SectionJetRise(
                                           modPublic::rho, vb::Val(txtvj.Text()), vb::Val(txtAA_j.Text()), ar,
                                           vb::Val(txtv_r.Text()), vb::Val(txteta.Text())));
    }

    std::pair<double, double> rises{0, 0};
    if (row != nullptr) {
        guarded([&] {
            // A rise that could not be computed is no rise of 0: the section then gets no count.
            const auto rise = [](const std::string& cell) {
                return cell.empty() ? std::nan("") : vb::Val(cell);
            };
            std::vector<double> exhaust, supply;
            for (int i = 1; i <= lstShaft.ListItems.Count(); ++i) {
                exhaust.push_back(rise(lstShaft.ListItems(i).SubItems(5)));
                supply.push_back(rise(lstShaft.ListItems(i).SubItems(22)));
            }
            rises = multishaft::SectionOpeningRises(row->Index(), lstShaftSection.ListItems.Count(),
                                                    req.optRightLine.Value(), exhaust, supply);
        });
    }
    const double dpr = vb::Val(txtdeltap_r.Text()), dpm = vb::Val(txtdeltap_m.Text());
    const double dpt = vb::Val(txtdeltap_t.Text()), dpj = vb::Val(txtdeltap_j.Text());
    const std::optional<double> fans =
        multishaft::JetFansNeeded(dpr, dpm, dpt, rises.first, rises.second, dpj);
    // No count is given where a figure it rests on is missing: not the count of the section shown before.
    if (!fans || !app::SetFiniteBox(txtjetcount, *fans)) {
        txtjetcount.set("");
    }
    // A count of 0 is a result only with its reason beside it; no count at all says why.
    std::string note;
    if (!missing.empty()) {
        note = missing + "，单台射流风机升压力Δpj与风机数量未计算。";
        txtjetcount.set("");
    } else if (fans && *fans == 0) {
        note = kNoFanNeeded;
    } else if (!fans && std::isfinite(multishaft::SectionJetNeed(dpr, dpm, dpt, rises.first, rises.second)) &&
               std::isfinite(dpj) && dpj <= 0) {
        note = kNoCount;
        txtjetcount.set("");
    }
    lblJetNote.setCaption(note);

    if (row != nullptr) {
        guarded([&] { row->setSubItems(13, cmbJetModel.Text()); });
        guarded([&] { row->setSubItems(14, txtdeltap_j.Text()); });
        guarded([&] { row->setSubItems(15, txtjetcount.Text()); });
        guarded([&] {
            const auto r = static_cast<std::size_t>(row->Index());
            sectionModels_.resize(std::max(sectionModels_.size(), r));
            sectionModels_[r - 1] = cmbJetModel.Text().empty()
                                        ? std::array<std::string, 3>{}
                                        : std::array{txtFlow.Text(), txtDD_j.Text(), txtPower.Text()};
        });
        // Another model sizes this section's fans at once: the total power counted the fans it had.
        if (!formingSections_ && row->SubItems(13) != modelBefore && results_.computed(kFansStep)) {
            std::string change;
            app::AddChange(change, "区段" + std::to_string(row->Index()) + "射流风机型号",
                           app::OrBlank(modelBefore), app::OrBlank(row->SubItems(13)));
            results_.emptiedElsewhere(kFansStep, app::EmptiedHint(change));
        }
    }
    showGroupsTip();
}

void frmMultiShaftAndJet::ShowStoredSection() {
    // The jet-fan boxes were saved from the section shown last: that section is shown again as it was
    // computed, its model's data and position factor beside its rise and count, and not sized anew. The
    // file names the row; one written before it did is searched for the row that holds those figures.
    const std::string rise = txtdeltap_j.Text(), count = txtjetcount.Text();
    const int rows = lstShaftSection.ListItems.Count();
    for (int r = rows; r >= 1; --r) {
        ListItem& row = lstShaftSection.ListItems(r);
        const bool named = storedSection_ >= 1 && storedSection_ <= rows;
        if (named ? r != storedSection_ : (row.SubItems(14) != rise || row.SubItems(15) != count)) {
            continue;
        }
        lstShaftSection.select(r);
        ShowSectionRow(row);
        guarded([&] { cmbJetModel.setTextSilently(row.SubItems(13)); });
        // The rise stored was computed with the data the file keeps beside it, whatever the catalogue
        // holds under that name today.
        const auto index = static_cast<std::size_t>(r) - 1;
        const bool kept = index < sectionModels_.size() && multishaft::HoldsModelData(sectionModels_[index]);
        ShowJetModelData(kept ? &sectionModels_[index] : nullptr);
        // A row emptied since it was computed has no count to explain.
        if (!row.SubItems(3).empty()) {
            lblJetNote.setCaption(count == "0" ? kNoFanNeeded : (count.empty() ? kNoCount : ""));
        }
        return;
    }
}

void frmMultiShaftAndJet::openModelData(bool open) {
    for (TextBox* box : {&txtFlow, &txtDD_j, &txtPower}) {
        box->setLocked(!open);
        box->setBackColor(open ? platform::kInputColor : platform::vbWindowBackground);
    }
}

void frmMultiShaftAndJet::modelDataChanged() {
    if (!txtFlow.Locked() && !cmbJetModel.Text().empty()) {
        typedModels_[cmbJetModel.Text()] = {txtFlow.Text(), txtDD_j.Text(), txtPower.Text()};
    }
}

void frmMultiShaftAndJet::txtZZ_j_Change() {
    // No height or no outlet diameter (no model) gives no factor.
    const platform::Reading z = txtZZ_j.number(), d = txtDD_j.number();
    if (!z || !d) {
        app::EmptyBoxes({&txteta});
        return;
    }
    app::SetFiniteBox(txteta, modPublic::GetJetWallFactor(*z, *d), "0.000");
}

void frmMultiShaftAndJet::hangingHeightChanged() {
    txtZZ_j_Change();
    // Every section's rise rests on the position factor: the fans are sized again at once with each row's
    // own model, as a model picked sizes its row, and the row shown stays in view.
    if (!results_.computed(kFlowsStep)) {
        return;
    }
    const platform::ResultSteps::Quiet sizing(results_);
    const int shown = lstShaftSection.SelectedIndex();
    guarded([this] { SectionJetFans(RememberSectionModels()); });
    if (shown >= 1 && shown <= lstShaftSection.ListItems.Count()) {
        guarded([&] { lstShaftSection_ItemClick(lstShaftSection.ListItems(shown)); });
    }
}

std::string frmMultiShaftAndJet::groupRefusal() {
    const platform::Reading pile = txtPile.number(), fans = txtJetNumPerTeam.number(),
                            rise = txtPress.number();
    return shaft::FirstRefused({{pile, "桩号"}, {fans, "本组台数"}, {rise, "升压力"}});
}

void frmMultiShaftAndJet::cmdAdd_Click() {
    // A row the engineer cannot mean is kept out of the list, not read later as a group at station 0.
    if (const std::string why = groupRefusal(); !why.empty()) {
        platform::MsgBox(why + "，该组射流风机未添加！", platform::vbOKOnly + platform::vbExclamation,
                         "出错！");
        return;
    }
    std::vector<multishaft::GroupRow> group;
    guarded([&] { group.push_back({txtPile.Text(), txtJetNumPerTeam.Text(), txtPress.Text()}); });
    AddGroups(group);
}

void frmMultiShaftAndJet::AddGroups(const std::vector<multishaft::GroupRow>& groups) {
    guarded([&] {
        std::vector<multishaft::GroupRow> rows;
        for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
            const ListItem& item = lstJet.ListItems(i);
            rows.push_back({item.Text(), item.SubItems(1), item.SubItems(2)});
        }
        const std::vector<multishaft::GroupRow> before = rows;
        multishaft::AddGroupsInOrder(rows, groups, Forms::instance<frmReq>().optRightLine.Value());
        for (std::size_t k = 0; k < groups.size(); ++k) {
            lstJet.ListItems.Add();
        }
        // Only the rows that changed are written again.
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (k < before.size() && rows[k] == before[k]) {
                continue;
            }
            ListItem& item = lstJet.ListItems(static_cast<int>(k) + 1);
            item.setText(rows[k][0]);
            item.setSubItems(1, rows[k][1]);
            item.setSubItems(2, rows[k][2]);
        }
    });
    showGroupsTip();
}

jetfan::GroupBoxes frmMultiShaftAndJet::groupBoxes() {
    return {txtPile, txtJetNumPerTeam, txtPress};
}

void frmMultiShaftAndJet::cmdUpdate_Click() {
    if (lstJet.SelectedItem() != nullptr) {
        if (const std::string why = groupRefusal(); !why.empty()) {
            platform::MsgBox(why + "，所选射流风机组未更新！", platform::vbOKOnly + platform::vbExclamation,
                             "出错！");
            return;
        }
    }
    guarded([this] { jetfan::UpdateSelectedGroup(lstJet, groupBoxes()); });
    showGroupsTip();
}

void frmMultiShaftAndJet::cmdDelete_Click() {
    guarded([this] { jetfan::DeleteSelectedGroup(lstJet); });
    showGroupsTip();
}

void frmMultiShaftAndJet::DropGroupsOutsideSections() {
    std::vector<multishaft::GroupRow> groups;
    for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
        const ListItem& item = lstJet.ListItems(i);
        groups.push_back({item.Text(), item.SubItems(1), item.SubItems(2)});
    }
    std::vector<std::pair<double, double>> rows;
    for (int r = 1; r <= lstShaftSection.ListItems.Count(); ++r) {
        const ListItem& item = lstShaftSection.ListItems(r);
        rows.emplace_back(vb::Val(item.Text()), vb::Val(item.SubItems(1)));
    }
    const std::vector<std::size_t> outside = multishaft::GroupsOutside(groups, rows);
    std::vector<std::string> stations;
    // From the last, so that each position still names its row. A group whose station is no number lies
    // nowhere: it stays as the list holds it, and the fan design refuses it by its row.
    for (auto at = outside.rbegin(); at != outside.rend(); ++at) {
        if (!vb::StrictNumber(groups[*at][0])) {
            continue;
        }
        stations.insert(stations.begin(), groups[*at][0]);
        lstJet.ListItems.Remove(static_cast<int>(*at) + 1);
    }
    droppedTip_ = multishaft::DroppedGroupsHint(stations);
    showGroupsTip();
}

std::string frmMultiShaftAndJet::groupsJudgement() {
    // Sections emptied since hold no fans to judge the groups against.
    if (emptyingFlows_ || (!formingSections_ && !results_.computed(kFlowsStep))) {
        return {};
    }
    const platform::QuietReads looking;
    std::string judgement;
    guarded([&] {
        // A group counts with the section row whose stretch holds it; one in a short passage with none.
        std::vector<jetfan::StretchShown> sections;
        std::vector<std::pair<double, double>> stretches;
        for (int r = 1; r <= lstShaftSection.ListItems.Count(); r += 2) {
            const ListItem& row = lstShaftSection.ListItems(r);
            sections.push_back({"区段" + std::to_string(r), row.SubItems(15), row.SubItems(14)});
            stretches.emplace_back(vb::Val(row.Text()), vb::Val(row.SubItems(1)));
        }
        std::vector<jetfan::GroupShown> groups;
        for (int i = 1; i <= lstJet.ListItems.Count(); ++i) {
            const ListItem& item = lstJet.ListItems(i);
            const std::vector<multishaft::GroupRow> one = {{item.Text(), item.SubItems(1), item.SubItems(2)}};
            std::size_t at = 0;
            while (at < stretches.size() && !multishaft::GroupsOutside(one, {stretches[at]}).empty()) {
                ++at;
            }
            groups.push_back({at, item.Text(), item.SubItems(1), item.SubItems(2)});
        }
        judgement = jetfan::LayoutJudgement(sections, groups);
    });
    return judgement;
}

void frmMultiShaftAndJet::showGroupsTip() {
    const std::string judgement = groupsJudgement();
    const std::string tip = droppedTip_ + (droppedTip_.empty() || judgement.empty() ? "" : " ") + judgement;
    guarded([&] { lblTip.setCaption(tip); });
    // As long as a row holds a rise of data the catalogue no longer gives, the line says so.
    guarded([this] { app::AppendHint(lblTip, catalogueChangeNote()); });
    guarded([this] { app::AppendHint(lblTip, fanRefusal_); });
    // What the results emptied since say stays at the end of the line.
    guarded([this] { app::AppendHint(lblTip, results_.changes()); });
}

std::string frmMultiShaftAndJet::catalogueChangeNote() {
    std::vector<modPublic::KeptCatalogueEntry> entries;
    const int rows = lstShaftSection.ListItems.Count();
    for (int r = 1; r <= rows && static_cast<std::size_t>(r) <= sectionModels_.size(); ++r) {
        const std::array<std::string, 3>& kept = sectionModels_[static_cast<std::size_t>(r) - 1];
        const std::string name = lstShaftSection.ListItems(r).SubItems(13);
        if (name.empty() || !multishaft::HoldsModelData(kept)) {
            continue;
        }
        std::optional<JetFanModel> now;
        for (const JetFanModel& m : modPublic::JetModels) {
            if (m.JetName == name) {
                now = m;
            }
        }
        entries.push_back({name, modPublic::KeptJetModelValues(now, kept[0], kept[1], kept[2])});
    }
    return modPublic::JetModelChangeHint(entries);
}

void frmMultiShaftAndJet::cmdClearAll_Click() {
    guarded([this] { lstJet.ListItems.Clear(); });
    showGroupsTip();
}

void frmMultiShaftAndJet::lstJet_ItemClick(ListItem& Item) {
    jetfan::ShowGroupRow(Item, groupBoxes());
}

void frmMultiShaftAndJet::cmdAutoLayout_Click() {
    // The dialog lays out the fans the sections need: none of sections emptied or refused.
    if (const std::optional<std::string> why = results_.refusal(kCurveStep)) {
        platform::MsgBox(*why, platform::vbExclamation, "出错！");
        return;
    }
    guarded([this] { Forms::instance<frmSetMSJetPile>().ShowModal(this); });
    guarded([] { Forms::unload<frmSetMSJetPile>(); });
}
