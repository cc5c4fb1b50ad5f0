// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "ventparam/result_inputs.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

class frmReq;

namespace ventparam {

/// The main window's tunnel and step 2's friction as a calculator beside the main window computes with
/// them: the boxes and rows as they stand, λr as step 2 last published it; empty while the main window is
/// not loaded. A figure computed with them is emptied, the change named, once one of them differs; the
/// engineer computes again when he wants.
std::any CalculatorInputsNow();
/// The hint naming which of the `compared` inputs (ResultInput bits) differ between two of those.
std::function<std::string(const std::any&, const std::any&)> CalculatorInputChanges(unsigned compared);
/// Why a calculator beside the main window cannot compute now, as a message: the main window's density as
/// it stands, and with `lambda` step 2's λr as published, blank or no number or not above 0; nullopt when
/// it can.
std::optional<std::string> CalculatorLacking(bool lambda);

} // namespace ventparam

/// The ventilation resistance of any stretch of the tunnel between two stations for a given air flow,
/// with or without the entrance and exit losses. Shown beside the main window, without an owner.
class dlgSectionPm : public platform::Form {
public:
    dlgSectionPm();

    platform::TextBox txtSectionSP;
    platform::TextBox txtSectionEP;
    platform::TextBox txtQ;
    platform::CheckBox chkEntrance;
    platform::CheckBox chkExit;
    platform::TextBox txtPm;
    platform::CommandButton OKButton;
    platform::CommandButton CancelButton;
    /// Names the entry changed since the resistance shown was computed.
    platform::Label lblTip;

    void OKButton_Click();
    void CancelButton_Click();
    /// Follows the main window and step 2: a change of what the resistance shown rests on empties it.
    void followMainWindow(frmReq& req);

private:
    void connectEvents();

    platform::Layout layout_;
    /// The resistance shown stands only beside the entries it was computed with.
    platform::ResultSteps results_{*this};
};
