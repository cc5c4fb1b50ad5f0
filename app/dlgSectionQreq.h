// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"

#include <optional>

class frmReq;

/// The required air of a stretch between two stations. While it is open it shows the stretch's demand of
/// the kind whose page (one-way, two-way, congestion or air-change) the main window last showed when one
/// of its calculations ran; a calculation of another kind, run with another page shown (a save, step 2,
/// another window), leaves the kind as it is. Typing the stations, or any change of the main window, shows
/// that demand again from the main window as it stands.
/// Shown beside the main window, without an owner.
class dlgSectionQreq : public platform::Form {
public:
    dlgSectionQreq();

    platform::TextBox txtSectionSP;
    platform::TextBox txtSectionEP;
    platform::TextBox txtSectionQreq;
    platform::CommandButton cmdClose;
    /// Why no demand is shown: the main window's box it could not do without.
    platform::Label lblTip;

    /// The demand by air changes; 1 to 3 are the traffic cases.
    static constexpr int kAirChanges = 0;
    /// Shows the stretch's demand of that kind, computed with the main window's values as they are now,
    /// when it is the kind shown or the kind of the main window's page shown; otherwise nothing changes.
    void ShowDemand(int kind);

    void txtSection_Change();
    /// Follows the main window's changes.
    void followMainWindow(frmReq& req);
    void cmdClose_Click();
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void connectEvents();

    /// The kind of demand the box shows; none before a calculation of the main window showed one.
    std::optional<int> shown_;
    /// While the dialog brings the main window's totals up to date, their calculations leave it alone.
    bool updating_ = false;
    /// Shows the demand again once the main window's inputs changed.
    platform::ResultSteps results_{*this};

    platform::Layout layout_;
};
