// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/companion_file.h"
#include "jetfan/jet_balance.h"
#include "jetfan/jet_group_list.h"
#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "ventparam/result_inputs.h"

#include <optional>
#include <string>
#include <vector>

/// Step 3 of longitudinal ventilation with jet fans only: the data of one fan, the pressure balance of the
/// whole tunnel with the number of fans, the fan groups along the tunnel, the pressure curve, the report and
/// the operation control table. Step 2 shows it modally and unloads it when it returns; the window keeps
/// what it shows in the project's `.jet` file. Its controls and operations are public: the curve, the
/// report and the control table read the values the window shows.
class frmJet : public platform::UserForm {
public:
    frmJet();

    // ---- Public operations ----
    /// Reads the project's `.jet` file (or the template `configfiles\normal.jet`) into the controls.
    void OpenFile();
    /// Says on the hint line which stored values of the model the catalogue now holds otherwise.
    void noteCatalogueChange();
    /// Writes the controls into the project's `.jet` file; false when it could not be written.
    bool SaveFile();

    // ---- Window events ----
    void UserForm_Initialize() override;
    void UserForm_QueryClose() override;
    void cmdBack_Click();

    // Data of one fan.
    void cmbJetModel_Change();
    void txtDD_j_Change();
    void txtZZ_j_Change();
    void txteta_Change();

    // Pressure balance and fan count.
    void cmdCalculateJet_Click();

    // Fan groups.
    void lstJet_ItemClick(platform::ListItem& Item);
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdAutoLayout_Click();

    // Curve, report and operation control table.
    void cmdDrawPressCurve_Click();
    void cmdReport_Click();
    void cmdTable_Click();

    // ---- Controls ----
    platform::MultiPage MultiPage1;

    // Page "风机升压力计算".
    platform::ComboBox cmbJetModel;
    platform::TextBox txtFlow, txtDD_j, txtAA_j, txtvj, txtPower, txtdeltap_j;
    platform::Frame Frame2;
    platform::TextBox txtZZ_j, txteta;
    platform::Image Image2;

    // Page "风机数量".
    platform::TextBox txtdeltap_m, txtdeltap_t, txtdeltap_r, txtdeltap_l, txttotaldeltap_j, txti,
        txtTotalPower;

    // Page "风机布置".
    platform::ListView lstJet;
    platform::TextBox txtPile, txtJetNumPerTeam, txtPress;
    platform::CommandButton cmdAdd, cmdDelete, cmdUpdate, cmdAutoLayout;

    // Beside and below the pages.
    platform::CommandButton cmdCalculateJet, cmdReport, cmdDrawPressCurve, cmdTable, cmdBack;
    platform::Image Image1;
    /// The hint line below the section: what the engineer should know of the last layout.
    platform::Label lblTip;

private:
    /// The steps of the window: the terms of the balance, the fan count taken from them, and the curve,
    /// whose entrance pressure is the balance's traffic force.
    enum Step { kBalance, kCount, kCurve };

    /// The file as SaveFile writes it now.
    scheme::SchemeWriter fileContents();
    // What the file held when the window opened it; an untouched window leaves it so.
    app::CompanionFileKeeper companion_;
    /// The boxes of one jet-fan group row.
    jetfan::GroupBoxes groupBoxes();
    void buildControls();
    void connectEvents();
    /// The summary of the current combination for the operation control table.
    std::string GetControlSummary();
    /// One fan's inputs as the boxes, step 2 and the main window hold them, the tunnel area at the start;
    /// the first that cannot be taken is named in `refused` (the inputs are then not to be used).
    jetfan::FanRiseInputs oneFanInputs(std::string& refused);
    /// One fan's outlet speed and area and η as their boxes hold them; the first that holds no value is
    /// named with why in `refused` ("出口风速vj(m/s)未填").
    jetfan::FanRiseInputs oneFanData(std::string& refused);
    /// Why the stored count shown cannot stand beside the boxes it rests on: the first of one fan's data, its
    /// power or a rise the engineer set that holds no value, named with why; nullopt when it can, or when
    /// no count is shown.
    std::optional<std::string> storedCountRefusal();
    /// The rise of one fan of the model shown as the boxes hold it, "0.000"; "" when it cannot be formed.
    std::string ownRise();
    /// Shows the rise of one fan of the model shown, at once; none when it cannot be formed.
    void showOwnRise();
    /// Puts the window's own rise of one fan into its box; a text there other than the last one put is the
    /// engineer's, which the balance takes as it stands.
    void showRise(const std::string& rise);
    /// The box holds a rise the engineer set rather than the window's own.
    bool riseIsEngineers();
    /// What the groups hold against the balance beside them, on the hint line; the report prints it too.
    std::string layoutJudgement();
    void judgeLayout();

    /// The terms of the pressure balance and ΣΔpj (`total`); false, its fault said, when they cannot be
    /// trusted.
    bool balanceTerms(double& total);
    /// The rise of one fan, the fan count and the total power for `total`; false, its fault said, when no
    /// count follows.
    bool fanCount(double total);
    /// Shows a fault of the balance, or keeps it for the control table's line.
    void sayBalanceFault(const std::string& fault);
    /// Step 2's values the balance and one fan's rise take, as its boxes read them.
    std::vector<jetfan::Step2Value> step2Values();
    /// Why the balance cannot take what the main window and step 2 publish, or their boxes it reads
    /// itself; nullopt when it can.
    std::optional<std::string> sharedRefusal(const std::vector<jetfan::Step2Value>& taken);
    /// The refusal of a row of fan groups, said in a message; false when the boxes hold one.
    bool groupRowRefused(const char* action);
    /// What the balance shown said of step 2's values it took as 0, kept on the hint line beside it.
    std::string step2Note_;

    /// The fault the balance or the count last said, which the report gives for the figures it refused.
    std::string refusal_;
    /// While the control table runs, the balance keeps its fault here instead of showing a box.
    bool quietBalance_ = false;
    std::string quietFault_;
    /// Combinations of the running control table whose balance gave no fan count.
    int tableFailures_ = 0;
    /// Step 2's inputs the balance shown was computed with; nullopt for a stored one of unknown inputs.
    std::optional<ventparam::ResultInputs> computedUnder_;
    /// The hint naming the inputs of step 2 and of the tunnel that differ from those a file's balance was
    /// computed under ("" when they are the same or unknown); the balance then is not shown.
    std::string resultsOfOtherInputs(const std::optional<ventparam::ResultInputs>& stored, bool resultsShown);
    /// The rise of one fan last put into its box by the window itself.
    std::string ownRise_;

    platform::Layout layout_;
    /// The balance (its terms, then the fan count), and the curve drawn on its traffic force.
    platform::ResultSteps results_{*this};
};
