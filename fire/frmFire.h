// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/companion_file.h"
#include "fire/fire_file.h"
#include "fire/fire_scheme.h"
#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The fire-ventilation module: for every fire location it decides which portal's jet fans run, which way
/// and how many, so that the smoke reaches a usable exhaust point. All its data lives in its controls and
/// in the project's .fir file. Shown modally from the main window's menu.
class frmFire : public platform::Form {
public:
    frmFire();

    platform::Label lblMW, lblQ, lblJetModel, lbleta, lblBlockVehNum;
    platform::TextBox txtMW;
    platform::UpDown udMW;
    platform::TextBox txtQ;
    platform::ComboBox cmbJetModel;
    platform::TextBox txteta, txtBlockVehNum;
    platform::CheckBox chkAirExpand;
    platform::Label lblRatio;
    platform::TextBox txtRatio;
    platform::UpDown udRatio;
    platform::CheckBox chkTranverse, chkNaturalWind, chkUseJetOnly;
    platform::CommandButton cmdCollect, cmdControlScheme, cmdClose;
    platform::TextBox txtResult;
    /// Names what differs from the windows the figures came from: page 7's fire size taken on opening, and
    /// what the scheme, step 2 and the tunnel changed since the last 收集信息.
    platform::Label lblTip;

    platform::Frame frmVentMode;
    platform::OptionButton optVentMode1, optVentMode2, optVentMode3;
    platform::Frame Frame1;
    platform::OptionButton optTrafficMode1, optTrafficMode2;
    platform::Frame frmBidirectionVent;
    platform::OptionButton optBDVentDirection1, optBDVentDirection2;
    platform::Frame frmNaturalWind;
    platform::OptionButton optNaturalWindDirection1, optNaturalWindDirection2;
    platform::TextBox txtvn;
    platform::UpDown udvn;
    platform::Frame frmExsmokeRange;
    platform::TextBox txtExsmokePile1, txtExsmokePile2;
    platform::Frame frmLocation;
    platform::ListView lstFireLoc;
    platform::TextBox txtFirePile;
    platform::CommandButton cmdFireLocAdd, cmdFireLocDelete, cmdFireLocUpdate;
    platform::Frame frmExsmokePile;
    platform::ListView lstExsmokePile;
    platform::TextBox txtExsmokePile;
    platform::CommandButton cmdExsmokeAdd, cmdExsmokeDelete, cmdExsmokeUpdate;

    void chkAirExpand_Click();
    void chkNaturalWind_Click();
    void chkTranverse_Click();
    void cmdClose_Click();
    void cmdCollect_Click();
    void cmdControlScheme_Click();
    void cmdExsmokeAdd_Click();
    void cmdExsmokeDelete_Click();
    void cmdExsmokeUpdate_Click();
    void cmdFireLocAdd_Click();
    void cmdFireLocDelete_Click();
    void cmdFireLocUpdate_Click();
    void Form_Load() override;
    void OpenFile();
    /// Writes the .fir file of a named project; false when it could not be written (said to the user). A
    /// file whose list was refused at opening is left as it is.
    bool SaveFile();
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void lstExsmokePile_ItemClick(platform::ListItem& Item);
    void lstFireLoc_ItemClick(platform::ListItem& Item);
    /// Rise of one fan of the chosen model [Pa]; nullopt when it cannot be computed.
    std::optional<double> GetJetDeltap(double q, bool reversed);
    void optTrafficMode1_Click();
    void optTrafficMode2_Click();
    /// The control scheme of the fire at station s: its two result lines.
    void CalControlScheme(double s, std::string& line1, std::string& line2);
    void txtMW_Change();
    void udMW_Change();
    void udRatio_Change();
    void udvn_Change();
    /// Fire pressure of the hot stretch from s to e [Pa]; nullopt when it cannot be computed.
    std::optional<double> GetFireDeltap(double s, bool toLarger, double e);

private:
    void buildControls();
    void connectEvents();
    /// A port goes in before the first row of a larger station, so that the list stays in ascending
    /// order: the scheme looks for the first port beyond the fire (or the last before it) in list order.
    int addPort(const std::string& text);
    /// The smoke flow of the selected fire point (page 7's own flow without one) into txtQ.
    void showSmokeFlow();
    /// What the scheme file of the chosen ventilation mode gives the collection now.
    std::optional<fire::CollectedScheme> schemeNow();
    /// The smoke flow the main window gives for the fire size of page 7 at the selected fire point (page 7's
    /// own flow without one); page 7 is left as its inputs give it.
    std::string demandNow();
    /// One thing 收集信息 takes: what it would write now and how it writes it.
    struct Collectable {
        std::string name;
        /// What collecting would write as the windows stand; nullopt when its source cannot tell (a scheme
        /// file missing or cut short): the window's own value stays.
        std::optional<std::string> value;
        std::function<void(const std::string&)> write;
        /// The value as the window holds it, kept in the record when collecting writes none.
        std::function<std::string()> held = {};
        /// The window takes it from its source itself, as it opens and whenever it is typed (the fire size
        /// and its demand): the record follows the window.
        bool followed = false;
        /// No box of the window holds it: the scheme takes it where it is kept each time it computes, and the
        /// record only says what it was when collected.
        bool taken = false;
    };
    /// Everything 收集信息 takes, in the order it writes it: collecting writes them all, and the record of
    /// the last collection is compared with them all.
    std::vector<Collectable> collectables();
    /// The ports collected last make way for `ports`: a second collection lists no portal twice and a
    /// moved portal leaves no port behind; a station the list holds already is not added again.
    void replaceCollectedPorts(const std::vector<std::string>& ports);
    /// On opening: the fire size is page 7's and the demand that of the tunnel as it stands at the fire point
    /// it was computed at; a stored size or demand of another value gives way, and is named. A window
    /// without a size of its own takes page 7's without a word.
    void takeMainWindowSize();
    /// A file of the last releases does not say where its demand was computed: the first fire point whose
    /// demand it still is is selected (the first row when none is).
    void selectPointOfDemand(const std::string& flow);
    /// What differs between the record of the last collection and what collecting would take now, as a
    /// hint; "" when nothing does (or nothing was collected).
    std::string recordHint();
    /// The smoke flow at the selected fire point for the fire size, as clicking it works it out; false,
    /// said in a box titled `title`, when it is none a scheme can be computed with (a fire size or a
    /// station that holds no value is named).
    bool takeDemand(const std::string& title);
    /// The window's own numbers the scheme is computed with, each read through its box (the list of ports
    /// row by row) into `in`: the first that holds no value the scheme can take, named ("阻塞车辆数不是数"),
    /// or nullopt. The wind and the duct's stretch are read only where they are ticked.
    std::optional<std::string> readOwnNumbers(fire::SchemeInput& in);
    /// The station of a list's edit box for 添加/更新, or nullopt, said in a box naming `column` and what
    /// was not done (`undone`).
    std::optional<double> rowStation(platform::TextBox& box, const std::string& column, const char* undone);
    /// The records the window's content makes of the .fir file.
    scheme::SchemeWriter contents();
    std::optional<fire::CollectedRecord> collected_;
    std::string sizeHint_;
    /// The record's hint added to the hint line when the table was asked for, taken out by a collection.
    std::string recordNote_;
    /// What the last collection said of step 2's natural wind ("…未填，按 0 计算。"), until the next.
    std::string windNote_;
    /// The file opened held a list longer than the window takes: it is not overwritten with the part read.
    bool keepFile_ = false;
    /// Opened on the template, not on the project's own file.
    bool fromTemplate_ = false;
    /// What the file held when the window opened it (also a file cut short, or one of the last releases):
    /// an untouched window leaves it so.
    app::CompanionFileKeeper companion_;
    /// The row the stored demand was computed at, as the file gives it; none in a file of the last releases.
    std::optional<long long> storedPoint_;
    /// The fire size, demand and fire point the file held while the window names how page 7 changed them:
    /// written back until the demand is computed again, so that a close does not silence the change.
    struct HeldDemand {
        std::string size, flow;
        std::optional<long long> point;
    };
    std::optional<HeldDemand> heldDemand_;
    platform::Layout layout_;
    platform::ResultSteps results_{*this};
};
