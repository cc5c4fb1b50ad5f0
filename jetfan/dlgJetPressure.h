// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "ventparam/dlgSectionPm.h"

/// The pressure rise of one jet fan of a chosen model at a chosen station. Shown beside the main window,
/// without an owner; its model list is filled from the model table when it opens.
class dlgJetPressure : public platform::Form {
public:
    dlgJetPressure();

    platform::ComboBox cmbJetModel;
    platform::TextBox txtQ;
    platform::TextBox txtPile;
    platform::TextBox txtZ;
    platform::CheckBox chkReverse;
    platform::TextBox txtPj;
    platform::CommandButton OKButton;
    platform::CommandButton CancelButton;
    /// Names the entry changed since the rise shown was computed.
    platform::Label lblTip;

    void Form_Load() override;
    void OKButton_Click();
    void CancelButton_Click();
    /// Follows the main window: a change of what the rise shown rests on empties it.
    void followMainWindow(frmReq& req);

private:
    void buildControls();
    void connectEvents();
    /// The rise of the fan named at the station typed; false, the reason said, when it cannot be formed.
    bool calculate();

    platform::Layout layout_;
    /// The rise shown stands only beside the entries it was computed with.
    platform::ResultSteps results_{*this};
};
