// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "transverse/supply_duct_view.h"
#include "ventparam/result_inputs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Step 3 of full and supply semi-transverse ventilation (two-way traffic only): the supply duct and fan,
/// the exhaust duct and fan, and in the semi-transverse case the neutral point of the tunnel and the
/// pressure at a chosen station. Step 2 shows it modally and unloads it when the modal call returns; the
/// window keeps its boxes in the project's `.tra` file.
class frmLateral3 : public transverse::SupplyDuctView {
public:
    frmLateral3();

    /// Reads the project's `.tra` file (or the template `configfiles\normal.tra`) into the controls.
    void OpenFile();
    /// Writes the controls into the project's `.tra` file; false when nothing could be written.
    bool SaveFile() override;
    scheme::SchemeWriter schemeFile() override;

    // ---- Window events ----
    void UserForm_Initialize() override;
    void optTranverse_Click();
    void OptionButton2_Click();
    void cmdCalculatePtot3_Click();
    void cmdCalculatePed_Click();
    void scbPileR_Change();
    void cmdReport_Click();

    // ---- Controls (with the shared ones of SupplyDuctView) ----
    platform::TextBox txtv_t, txtStartPile, txtEndPile, txtPa;
    platform::CheckBox chkTwoSect;

    platform::Frame Frame1; ///< "模式"
    platform::OptionButton optTranverse, OptionButton2;

    platform::Frame Frame2; ///< "送风机的参数与全风压"
    platform::TextBox txtLambda_b;

    platform::Frame Frame3; ///< "排风机的参数与全风压"
    platform::TextBox txtAA_e, txtDD_e, txtLambda_e, txtv_e0, txtp_e, txtk_e, txtpei_pe0, txtpri_pei, txtp_ed,
        txtp_etot;
    platform::CommandButton cmdCalculatePed;

    platform::Frame Frame4; ///< "隧道内风压计算"
    platform::TextBox txtPileC, txtPC, txtPileR, txtPR;
    platform::ScrollBar scbPileR;
    /// Says, in red, that the portals' pressure difference cannot be balanced in the section.
    platform::Label lblUnbalanced;

    platform::Image Image1;
    platform::CommandButton cmdCalculatePtot3, cmdReport;

    // ---- Calculation fields ----
    double AA_e = 0, DD_e = 0, p_ed = 0; ///< with the supply duct's fields of SupplyDuctView
    /// The ducts of the last calculation; the window shows the exhaust duct's results from here.
    transverse::LateralDuctResult ducts;

private:
    /// What one press of "计算" works out, each resting only on what it reads: the supply duct and fan, the
    /// exhaust duct and fan, the neutral point (semi-transverse only) and the pressure at the chosen
    /// station.
    enum Step { kSupply, kExhaust, kNeutral, kStation };

    void buildControls();
    void connectEvents();
    /// The steps, the inputs each rests on and the hint line that names a changed one.
    void declareSteps();
    /// The whole calculation of "计算", its results written into their boxes.
    void calculate();
    /// The note that the portals cannot be balanced goes with the neutral point it stands for.
    void forgetUnbalanced();
    void UpdateData(bool bSaveAndValidate);
    /// The boxes of the scheme file's supply and exhaust records, in file order.
    std::array<platform::TextBox*, 3> supplyBoxes();
    std::array<platform::TextBox*, 10> exhaustBoxes();
    /// The exhaust duct's results of the last calculation, shown in their boxes.
    void showExhaustResults();
    /// What the tunnel part of the calculation takes from the main window and this window.
    transverse::TunnelPressureInput tunnelInput();
    /// The neutral point of semi-transverse ventilation, or the note that the portals cannot be balanced.
    void neutralPoint();
    /// Why the neutral point cannot be worked out: the portals' difference, the two-way speed or traffic, or
    /// the vehicles' area holding no value it can have; nullopt when it can.
    std::optional<std::string> neutralRefusal();
    /// The exhaust duct's boxes held no value the last calculation could take (the supply variant goes on
    /// without it).
    bool exhaustRefused_ = false;
    /// What the last refused step said, for the report of the figures it did not compute.
    std::string refusal_;
    /// The pressure at the chosen station, measured from the neutral point just worked out (0 for full
    /// transverse).
    void stationPressure();
    /// Names the inputs that left results uncomputable, once per calculation.
    void reportNotComputed();
    /// What the last semi-transverse calculation said instead of a neutral point; empty when it found one.
    std::string unbalanced_;
    /// The pressure at the neutral point as worked out (its box shows it rounded); nullopt until one is.
    std::optional<double> neutralPressure_;
    /// The inputs the neutral point shown was computed with; nullopt when not known (an older file).
    std::optional<ventparam::ResultInputs> neutralUnder_;
    /// What the neutral point takes besides the tunnel and step 2, as the boxes show them now: the
    /// section's demand, the portals' pressure difference and the two-way speed.
    std::vector<ventparam::NamedDemand> neutralDemands();
    /// Full transverse computes no neutral point and keeps the one of the last semi-transverse calculation:
    /// opened under other inputs than it was computed with, it is emptied and the change named.
    void forgetNeutralPointOfOtherInputs(const std::optional<ventparam::ResultInputs>& stored);
    platform::Layout layout_;
    platform::ResultSteps results_{*this};
};
