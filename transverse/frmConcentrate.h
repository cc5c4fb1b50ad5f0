// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/companion_file.h"
#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "ventparam/result_inputs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Step 3 of the concentrated-supply scheme: the pressure balance of the tunnel split at one supply
/// opening, the supply flow and nozzle, the supply fan and the report. Step 2 shows it modally and unloads
/// it when the modal call returns; the window keeps what it shows in the project's `.con` file, written at
/// every close.
class frmConcentrate : public platform::UserForm {
public:
    frmConcentrate();

    // ---- Window events ----
    void UserForm_Initialize() override;
    void UserForm_QueryClose() override;
    void cmdBack_Click();
    void cmdCalculateJet_Click();
    void cmdReport_Click();
    void cmdCalPd_Click();
    void optKnowArea_Click();
    void OptionButton2_Click();

    /// The air speed at a station in the last calculation: v1 on the supply side of the opening, vr
    /// elsewhere.
    double GetVelocityAtPile(double station) const;

    // ---- Controls ----
    platform::Image Image1;
    platform::TextBox txtQQ_r;
    platform::CommandButton cmdCalculateJet, cmdReport, cmdBack;

    platform::Frame Frame1; // 计算模式
    platform::OptionButton optKnowArea, OptionButton2;

    platform::Frame Frame2; // 压力平衡分析
    platform::TextBox txtdeltap_m, txtdeltap_r, txtdeltap_t, txtdeltap_b, txtdeltap_l;

    platform::Frame Frame3; // 送风参数
    platform::Label lblv_b, lblAA_b;
    platform::TextBox txtv_b, txtbeta, txtKK_b, txtAA_b, txtQQ_b, txtShaftPile, txtv_1;

    platform::Frame Frame4; // 风机动力设计
    platform::TextBox txtdeltap_d;
    platform::CommandButton cmdCalPd;
    platform::TextBox txtPP_tot, txtAA_tot, txteta, txtSS_tot;

    /// Red words about the last calculation that its numbers alone do not say.
    platform::Label lblTip;

private:
    /// The file as SaveFile writes it now.
    scheme::SchemeWriter fileContents();
    // What the file held when the window opened it; an untouched window leaves it so.
    app::CompanionFileKeeper companion_;
    void buildControls();
    void connectEvents();
    /// True: boxes → fields (and the shared module's Ar, Dr, vr); false: fields → boxes, "0.00".
    void UpdateData(bool toFields);
    /// Fields → boxes, "0.00"; with `keepBlankInputs`, an input box left blank and read as 0 stays blank.
    void showFields(bool keepBlankInputs);
    /// Reads the project's `.con` file, or the template when it cannot be opened.
    void OpenFile();
    /// Writes the boxes into the project's `.con` file; false when it could not be written.
    bool SaveFile();
    /// Empties what the balance finds of the opening's area and speed, and the words about the balance.
    void emptyFound();
    /// The area and the jet speed last given or found, for the mode that gives them: what a balance of the
    /// other mode emptied comes back on switching.
    std::string keptArea_, keptSpeed_;
    /// The balance of the inputs as they stand; false when it refused them (said in a message).
    bool balance();
    /// Reads the window's inputs into the fields; the first box holding no number, or a number its domain
    /// and the balance's own checks do not take, named in the sentence returned.
    std::optional<std::string> inputRefusal();
    /// A box the balance reads, its name, its field, and whether the balance checks a blank or a value out of
    /// range itself.
    struct BalanceInput {
        platform::TextBox* box;
        const char* name;
        double* field;
        bool checked;
    };
    /// The boxes the balance reads in the mode chosen, in the order it names them.
    std::vector<BalanceInput> balanceInputs();
    /// On opening: the first input of the file beside stored results that holds no value, named with why;
    /// nullopt when each holds one, or no result is shown.
    std::optional<std::string> storedInputRefusal();
    /// Says why the balance refused, and keeps it for the report of the figures it did not compute.
    void sayRefused(const std::string& why);
    std::string refusal_;
    /// Says in red when the supply stretch's speed v1 of a balance is not above zero.
    void showOutflowTip(double v1);
    /// On opening: the hint naming what step 2 or the tunnel changed since the inputs `stored` the results
    /// were computed with ("" when nothing).
    std::string resultsOfOtherInputs(const std::optional<ventparam::ResultInputs>& stored, bool resultsShown);

    /// Step 2's inputs the results shown were computed with (nullopt: not known, as in an older file).
    std::optional<ventparam::ResultInputs> computedUnder_;

    // Calculation fields.
    double QQ_r = 0, QQ_b = 0, v_b = 0, beta = 0, KK_b = 0, AA_b = 0, ShaftPile = 0, v_1 = 0;
    double deltap_m = 0, deltap_t = 0, deltap_r = 0, deltap_l = 0, deltap_b = 0, deltap_d = 0;
    double PP_tot = 0, AA_tot = 0, eta = 0, SS_tot = 0;

    platform::Layout layout_;

public:
    /// The balance and the inputs it rests on.
    platform::ResultSteps results_{*this};
};
