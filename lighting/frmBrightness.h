// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/companion_file.h"
#include "platform/Form.h"
#include "platform/controls.h"
#include "platform/layout.h"
#include "platform/result_steps.h"
#include "platform/scheme_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lighting {
struct ZoneValues;
struct ZoneNotes;
struct ZoneTables;
} // namespace lighting

/// Lighting step 1: the tunnel described for lighting, the graded traffic volumes, the lighting mode, and
/// the required luminance and length of the six lighting zones. Step 3 drives it as its calculator, so
/// its controls and calculation are public. Its inputs live in the project's `.bgh` file.
class frmBrightness : public platform::UserForm {
public:
    frmBrightness();

    // ---- Results of the last zone calculation ----
    double LL_in = 0, DD_in = 0, k = 0, LL_20_S = 0, LL_th = 0, DD_s = 0, DD_th = 0, H = 0, dPreLength = 0,
           dSpan = 0, dDiscount = 0, dTunnelSlope = 0, LL_tr1 = 0, LL_tr2 = 0, LL_tr3 = 0, DD_tr1 = 0,
           DD_tr2 = 0, DD_tr3 = 0, DD_exit = 0, LL_exit = 0;

    // ---- Public operations ----
    /// The zone calculation on the window's current inputs.
    void cmdCalculate_Click();
    void lstAdjust_Click();
    void lstNN_ItemClick(platform::ListItem& Item);
    /// Why the zone calculation cannot run on the inputs shown: the tunnel's (tunnelFault), else the volume
    /// shown (blank or not a number), naming its row of the volumes when it is one; nullopt when it can.
    std::optional<std::string> volumeRefusal();
    /// The input of the step (the speed, length, clear height, slope, preceding tunnel, distance between the
    /// tunnels, L20) that holds no value it can have (blank, not a number, outside its domain), named.
    std::optional<std::string> tunnelFault();
    /// What makes `text` no traffic volume to calculate with, naming row `row` of the volumes (from 1; 0:
    /// the box): "分级交通量第2行未填", "设计交通量N(辆/h)不是数". Every zone's luminance is looked up by the
    /// volume, and a blank is none. nullopt for a number.
    static std::optional<std::string> VolumeFault(const std::string& text, int row);

    // ---- Window events ----
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void UserForm_Initialize() override;
    void cmbvt_Change();
    void cmbSkyRatio_Change();
    void lstEnvironmnet_Click();
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdReport_Click();
    void cmdClose_Click();
    void cmdOK_Click();

    // ---- Controls ----
    platform::Frame Frame1, Frame2;
    platform::ComboBox cmbvt, cmbSkyRatio;
    platform::TextBox txtLL;
    platform::OptionButton optBidirection, OptionButton1;
    platform::CheckBox chkMix;
    platform::ListBox lstEnvironmnet;
    platform::TextBox txtdTunnelSlope, txth, txtdPreLength, txtdSpan, txtLL_20_S, txtNN;
    platform::TextBox txtk, txtdDiscount, txtDD_s;
    platform::ListView lstNN;
    platform::ListBox lstAdjust;
    platform::ListView lstResult;
    platform::CommandButton cmdAdd, cmdUpdate, cmdDelete, cmdCalculate, cmdReport, cmdClose, cmdOK;
    platform::Image Image1;
    /// Says which tables of the table file the last calculation or lookup lacked; empty when none.
    platform::Label lblTableNote;

private:
    void buildControls();
    void connectEvents();
    /// Says why the volume box holds no volume to list, when it is to be `done` ("添加"); true when it holds
    /// one.
    bool volumeTaken(const char* done);
    void UpdateData(bool toFields);
    /// The zone calculation itself.
    void Calculate();
    /// The tables of the table file, read once for the report's many calculations; null: each calculation
    /// reads them afresh, so that a table file edited meanwhile is taken.
    const lighting::ZoneTables* tablesRead_ = nullptr;
    /// Sorts the volumes; with `calculate`, selects the one the box holds and calculates it (true when it
    /// did).
    bool SortTrafficLevels(bool calculate = true);
    void OpenFile();
    /// The file is being read: the calculation it runs is the opening's, not one the engineer asked for.
    bool opening_ = false;
    /// A box of the tunnel that may be left blank (slope, preceding tunnel, distance) is, and reads as 0.
    bool blankReadAsZero();
    /// Writes the `.bgh` file; false when the engineer kept the earlier file or it could not be written.
    bool SaveFile();
    /// The `.bgh` file the window's controls make; without the results, the inputs alone.
    scheme::SchemeWriter FileContents(bool withResults = true);
    /// k, the reduction rate, Ds and each zone's luminance and length, as shown.
    std::vector<std::string> resultTexts();
    /// Keeps the results shown with the inputs they were computed from.
    void keepComputed();
    /// Every input changed since the results were computed is back as it was: they are shown again, so
    /// that a value typed back leaves nothing to save.
    void showComputedAgain();
    /// The inputs (as the file writes them) and the results of the last calculation or reading.
    std::optional<std::pair<std::string, std::vector<std::string>>> computed_;
    lighting::ZoneValues values() const;
    void setValues(const lighting::ZoneValues& v);
    void showNotes(const lighting::ZoneNotes& notes);
    /// What the last calculation or lookup lacked, as the note and the report say it.
    std::vector<std::string> notes_;
    /// The design speed and tunnel length the main window published when the window read its file;
    /// nullopt until it has read it.
    std::optional<std::pair<double, double>> published_;
    /// The main window's design speed and tunnel length (texts) the step last agreed with: a step whose own
    /// differ because the engineer changed them is no step the main window left behind.
    std::pair<std::string, std::string> agreed_;
    /// Takes the main window's speed and length as agreed where the step's own equal them.
    void updateAgreed();
    /// The note, with what the last calculation lacked: the speed and length the window keeps where the
    /// main window now gives others.
    void showNoteLines();
    /// The surroundings last chosen (an entry's text), kept over changes of the sky share.
    std::string chosenSurroundings_;
    /// The row of the L20 table the shown L20 was looked up in; -2 before the first lookup.
    int lookedUpRow_ = -2;

    /// Keeps the project's file as it is while the window holds what opening made of it.
    app::CompanionFileKeeper companion_;

    /// The six zone rows with their fixed names, added back where an emptied table lost them.
    void ZoneRows();

    platform::Layout layout_;
    /// The zone table, k, the reduction rate and Ds stand only beside the inputs they were computed from.
    platform::ResultSteps results_{*this};
};
