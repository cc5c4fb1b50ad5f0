// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lighting/kept_circuits.h"
#include "lighting/lamp_photometry.h"
#include "lighting/lgh_file.h"
#include "platform/Form.h"
#include "platform/ProgressBar.h"
#include "platform/controls.h"
#include "platform/result_steps.h"
#include "platform/scheme_file.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Lighting step 3: the cases of the point-by-point calculation (one per traffic volume, lighting mode and
/// zone), each with its switched-on circuits, the calculation of illuminance and luminance over the grid
/// with the uniformity checks, the drawing of the grid, the report of the six zones and one `.lgh` case
/// file per case. Step 1 serves it as the calculator of the zones' required luminance and length.
class frmLighting : public platform::Form {
public:
    frmLighting();

    // ---- Public members, written by UpdateData and the calculation ----
    std::int16_t CalPointCount1 = 0; ///< points along the road, nL
    std::int16_t CalPointCount2 = 0; ///< points across the road, nT
    double SS = 0;                   ///< length of the calculation area [m]
    double WW = 0;                   ///< road width [m]
    double EE_min = 0, EE_max = 0, EE_av = 0;
    double LL_min = 0, LL_max = 0, LL_av = 0;
    double LL_min_p = 0, LL_max_p = 0;
    /// Threads the sum over lamps runs on; 0 for every core. The results do not depend on it.
    unsigned CalculationThreads = 0;

    // ---- Public operations ----
    void cmdCalculate_Click();
    /// Step 2 shows the window again, still loaded: the open case is held to step 2's circuits as on
    /// opening, since they may have been changed meanwhile.
    void ShowAgain();

    // ---- Window events ----
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void UserForm_Initialize();
    void lstNN_Click();
    void lstAdjust_Click();
    void lstSegment_Click();
    void cmbLampName_Change();
    void lstLamp_ItemClick(platform::ListItem& item);
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdReport_Click();
    void cmdPreStep_Click();
    void cmdClose_Click();

    // ---- Controls ----
    platform::Label lblNN, lblAdjust, lblSegment;
    platform::ListBox lstNN, lstAdjust, lstSegment;
    platform::Frame Frame1; ///< "选择开启回路"
    platform::ListView lstLamp;
    platform::Label lblLampName, lblLightSS1, lblPower, lblLightSS3;
    platform::ComboBox cmbLampName;
    platform::TextBox txtLightSS1, txtPower, txtLightSS3;
    platform::CommandButton cmdAdd, cmdDelete, cmdUpdate;
    platform::Frame Frame2; ///< "计算区域设置"
    platform::Label lblSS;
    platform::TextBox txtSS;
    platform::Frame Frame3; ///< "计算结果"
    platform::Label lblEE_min, lblEE_max, lblEE_av, lblLL_min, lblLL_max, lblLL_av, lblUU_0, lblUU_l;
    platform::TextBox txtEE_min, txtEE_max, txtEE_av, txtLL_min, txtLL_max, txtLL_av, txtUU_0, txtUU_l;
    platform::TextBox txtResult;
    platform::CheckBox chkDraw;
    platform::CommandButton cmdCalculate, cmdReport, cmdClose, cmdPreStep;
    platform::ProgressBar pgrBar;
    platform::Image Image1;
    /// Names the switched-on circuits changed since the results shown were computed.
    platform::Label lblTip;

private:
    void buildControls();
    void connectEvents();
    /// Says which box of the circuit editor holds a number its column cannot, when the switched-on circuit is
    /// to be `done` ("添加"); true when none does.
    bool circuitTaken(const char* done);
    void UpdateData(bool flag);
    void LoadZoneCase();
    /// Step 1 computes the zones of the chosen volume and mode: the open zone's requirement and caption.
    void ZoneFromStep1();
    /// A list's choice opens its case, except while the window is being created.
    void LoadChosenCase();
    /// Shows what a case file holds; what it lacks stays as shown. False for a case not set up.
    bool ReadCase(const lighting::LghContents& c);
    /// Empties the results when step 2 now holds otherwise a circuit datum they were computed with, and
    /// names the change in the result lines; names there too the circuits whose stored power step 2 now
    /// gives otherwise.
    void noteChangedCircuits();
    /// The rows of step 2's circuit list.
    static std::vector<lighting::CircuitCells> Step2Circuits();
    /// Whether `bytes` for the case file `path` are what the window made of that file when it read it: the
    /// engineer has changed nothing of it.
    bool CaseUntouched(const std::string& path, const std::string& bytes) const;
    /// Writes the open case's file; nothing without one. False when the engineer kept the earlier file or
    /// it could not be written.
    bool SaveZoneCase();
    /// The file of the open case; "" when nothing would be written (an unnamed project, or while the
    /// window is being created).
    std::string OpenCasePath() const;
    /// The open case is still as it was read from the template (or from a case file written so): the
    /// engineer has not set this zone up.
    bool CaseNotSetUp();
    /// The case file the window's controls make for the open case.
    scheme::SchemeWriter CaseContents();
    scheme::SchemeWriter CaseRecords(bool setUp);
    /// The calculation; the reason when it was refused (the message has been shown and the results
    /// emptied then).
    std::optional<std::string> Calculate();
    /// The calculation itself; the reason when it was refused, the results then left as they were.
    std::optional<std::string> CalculateGrid();
    /// What step 2 holds for the area, or a switched-on row, that has no value it can have, named ("Step 2中
    /// 路面宽度(m)未填", "开启回路第2行的纵向间距(m)不是数"); nullopt when each has one, `placed` then
    /// holding each row's spacing and first lamp.
    std::optional<std::string> areaOrRowRefused(std::vector<std::pair<double, double>>& placed);
    /// Whether the calculation would take every input it checks first: the area, the switched-on rows and
    /// the step-2 circuits they name.
    bool storedResultsMayStand();
    /// The comparison lines of the figures shown with the open zone's requirement; "" when no average
    /// luminance is shown.
    std::string VerdictOfShownFigures();
    /// Empties the result boxes and the comparison text, so that no earlier number passes for a result.
    void ClearResults();
    /// The eight result boxes in the order of the case file.
    std::array<platform::TextBox*, 8> resultBoxes();

    std::int16_t iCurNN = 0, iCurAdjust = 0, iCurSegment = 0;
    bool bIsInitializing = false;
    double LL_zone = 0, DD_zone = 0;
    /// Why step 1 gives the open zone no requirement (its volume is none); nullopt when it gives one.
    std::optional<std::string> zoneRefused_;
    /// The step-2 circuits the shown results were computed with; nullopt when no result is shown or the
    /// case file kept none.
    std::optional<lighting::KeptCircuits> kept_;
    /// The records of the open case as read, when it was not set up; nullopt for a case set up.
    std::optional<std::string> notSetUp_;
    /// The file of the open case and the records the window made of it as it was read; nullopt for a case
    /// the project holds no file of.
    std::optional<std::pair<std::string, std::string>> openedCase_;
    /// The damaged case file last named in a box, and its bytes then.
    std::optional<std::pair<std::string, std::string>> namedDamage_;
    double dDistanceToCalArea = 0;
    double UU_0 = 0, UU_l = 0;
    std::vector<lighting::LampPoint> LampPoints;
    std::vector<std::array<double, 3>> CalPoints;
    /// The results shown stand only beside the switched-on circuits they were computed with.
    platform::ResultSteps results_{*this};
};
