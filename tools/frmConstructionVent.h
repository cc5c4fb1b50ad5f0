// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/coef_table.h"
#include "app/companion_file.h"
#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "platform/scheme_file.h"
#include "tools/construction_vent.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

/// Ventilation while the tunnel is driven: the blasting data, the crew, the diesel equipment, a harmful
/// gas, the duct and the fans; the fresh-air demand by five criteria, the duct resistance and the duty of
/// each fan. Shown modally from the main window's menu; its inputs live in the project's .cvt file.
class frmConstructionVent : public platform::Form {
public:
    frmConstructionVent();

    // Tunnel and duct.
    platform::Frame Frame9;
    platform::TextBox txtA, txtTunnelL, txtRHO;

    // Blasting.
    platform::Frame Frame1, Frame7;
    platform::ControlArray<platform::OptionButton> optType;
    platform::TextBox txtG, txtt;
    platform::Label lblt;
    platform::ControlArray<platform::Frame> frmtype;
    platform::ControlArray<platform::TextBox> txtQ;
    // Forced ventilation.
    platform::Frame Frame10;
    platform::ListBox lstMethod1;
    platform::Image picMethod1;
    platform::ControlArray<platform::TextBox> txtPHI;
    platform::ControlArray<platform::TextBox> txtb;
    /// Beside each gas-yield box: says in red that b is in L/kg when its number is below 1.
    platform::ControlArray<platform::Label> lblBUnit;
    platform::TextBox txtk, txtLF, txtP;
    platform::CommandButton cmdP100;
    platform::ControlArray<platform::TextBox> txtL;
    platform::ControlArray<platform::Label> lblL;
    // Exhaust ventilation.
    platform::Frame Frame6, Frame8;
    platform::ListBox lstMethod2;
    platform::Image picMethod2;
    platform::OptionButton optLeiGuan1, optLeiGuan2;
    platform::Label lblB;
    // Mixed ventilation.
    platform::Frame Frame11, Frame12;
    platform::ListBox lstMethod3, lstMethod4;
    platform::Image picMethod3, picMethod4;
    platform::TextBox txtHP;
    platform::Label lblHP;
    platform::OptionButton optHY, optHP;

    // Minimum speed, workers, diesel equipment, harmful gas.
    platform::Frame Frame2, Frame3, Frame4, Frame5;
    platform::TextBox txtv, txtN, txtqperperson;
    platform::ListView lstNR;
    platform::TextBox txtqperkW, txtNi, txtNum, txtTi, txtwi;
    platform::CommandButton cmdAdd, cmdUpdate, cmdDelete;
    platform::ComboBox cmbgasname;
    platform::TextBox txtC, txtgas;

    // Design demand, duct, pressure, fans.
    platform::Frame Frame15, Frame14, Frame13, Frame16;
    platform::TextBox txtptot, txtXZ;
    platform::CommandButton cmdPtot;
    platform::TextBox txtTubeL, txtD, txtlambdra;
    platform::CommandButton cmdLambda;
    platform::TextBox txtH1, txtzeta, txtH2, txth;
    platform::TextBox txtFanNum, txtRatio, txtQf, txtPf;
    platform::UpDown udFanNum, udRatio;
    platform::OptionButton optLayoutType1, optLayoutType2;
    platform::CommandButton cmdCal, cmdReport, cmdClose;
    /// Names the inputs changed since the results shown were computed, whose results are emptied.
    platform::Label lblTip;

    // The duct friction panel.
    platform::Frame frma;
    platform::ListBox lstTubeType, lstRe;
    platform::Label lblTube;

    /// Duct friction tables by duct type (metal, PVC, rubber), read when the window loads.
    CoefTable FrictionTables[3];

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void optType_Click(int index);
    void txtb_Change(int index);
    void lstMethod1_Click();
    void lstMethod2_Click();
    void lstMethod3_Click();
    void lstMethod4_Click();
    void cmbgasname_Click();
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void lstNR_ItemClick(platform::ListItem& item);
    void cmdLambda_Click();
    void lstTubeType_Click();
    void lstRe_Click();
    void cmdPtot_Click();
    void udFanNum_Change();
    void udRatio_Change();
    void cmdCal_Click();
    void cmdReport_Click();
    void cmdClose_Click();

    /// Reads the project's .cvt file, or the template when the project has none or is unnamed.
    void OpenFile();
    /// Writes the project's .cvt file; an unnamed project writes nothing. False when the file was not
    /// written (the engineer kept texts GBK cannot store, or the write failed, which is said).
    bool SaveFile();

    /// Every box as the window shows it now.
    tools::ConstructionBoxes Boxes();

private:
    void buildControls();
    void connectEvents();
    void showPicture(platform::Image& picture, const char* name);
    /// The .cvt file as SaveFile writes it from the window's controls.
    scheme::SchemeWriter fileContent();
    /// The inputs as the window shows them, the result boxes left blank: what the calculation reads.
    tools::ConstructionBoxes inputBoxes();

    /// The diesel-equipment row's boxes in the order of its cells.
    std::array<platform::TextBox*, 5> dieselBoxes();
    /// Says which box of the diesel-equipment row holds a number its column cannot, when the row is to be
    /// `done` ("添加"); true when none does.
    bool dieselRowTakes(const char* done);
    /// The window's inputs with what each stands for in the calculation.
    std::vector<std::pair<platform::Control*, tools::ConstructionInput>> inputs();
    /// One step per result box, in the order of the result bits: a change reaches exactly the boxes the
    /// calculation would give otherwise.
    void declareSteps();
    /// The result box of step `step` shows a figure of this calculation.
    bool shows(int step);

    /// Empties the results shown at opening that the inputs as they stand do not give.
    void emptyResultsNotGiven();

    platform::Layout layout_;
    platform::ResultSteps results_{*this};
    /// Keeps the project's file as it is while the window holds what opening made of it.
    app::CompanionFileKeeper companion_;
};
