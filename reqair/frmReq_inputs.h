// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/number_domain.h"
#include "reqair/segment_demand.h"

#include <optional>
#include <string>
#include <vector>

class frmReq;
namespace platform {
class Control;
class TextBox;
class ListView;
} // namespace platform

/// What the main window's required-air calculations read from its boxes and the shared tables, gathered
/// in one place for every page that runs them.
namespace reqair::window {

/// fa and fh (CO and smoke) as their two-decimal boxes show them, and the air state last published.
SiteFactors siteFactors(frmReq& w);

/// fd and fiv (CO and smoke) of the shared coefficient tables.
EmissionTables emissionTables();

/// The number a calculation reads from a box (a text box or a combo box of numbers) through its domain; a
/// reader that did not ask first whether the box can be used throws rather than compute with none.
platform::Reading readingOf(const platform::Control& box);
double numberOf(const platform::Control& box);

/// A box a calculation cannot do without, named as its page names it, and the page ("一", "二", …).
struct NeededBox {
    const platform::Control* box;
    const char* name;
    const char* page;
};

/// Why a calculation cannot use one of the window's inputs: the box or list cell as its page names it, why
/// ("未填", "不是数", "不大于0", "小于0", a range check's sentence) and its page ("一" to "七").
struct Refusal {
    std::string name;
    std::string why;
    std::string page;
    /// What the window says when `what` is not computed (or, for "", a row not taken):
    /// "方向不均匀系数不大于0,需风量未计算,请在第三个表单正确输入."
    std::string sentence(const std::string& what, const std::string& undone = "未计算") const;
    /// The input and why, as a report prints it: "方向不均匀系数不大于0".
    std::string reason() const;
    /// As another window names it: "主窗口第3页的方向不均匀系数不大于0".
    std::string lacking() const;
};

/// What the window says when `what` is not computed (or, for "", a row not taken) because the box `name`
/// of page `page` holds no number.
std::string refusalText(const std::string& name, const std::string& what, const std::string& page);

/// The first of `boxes` that a calculation cannot use; every box is read, so that each empty one is marked.
std::optional<Refusal> firstRefused(const std::vector<NeededBox>& boxes);

/// The refusal of `what` for the first of `boxes` that a calculation cannot use. nullopt when all can be.
std::optional<std::string> refusalFor(const std::vector<NeededBox>& boxes, const std::string& what);

/// The first row of `list` whose cell `column` (0: the row's first) is no number of `domain` (a blank cell
/// counts 0 where 0 lies in it and `blankAsZero`: a blank station is none), of its first `rows` rows (all for
/// -1); `name` names the list, `cell` the column.
std::optional<Refusal> rowRefused(platform::ListView& list, int column, platform::Domain domain,
                                  const std::string& name, const std::string& cell, const char* page,
                                  bool blankAsZero = true, int rows = -1);

/// rowRefused for a list of the window, read again only once its rows changed.
std::optional<Refusal> rowRefused(frmReq& w, platform::ListView& list, int column, platform::Domain domain,
                                  const std::string& name, const std::string& cell, const char* page,
                                  bool blankAsZero = true);

/// Why page 2's segment table cannot be cut from the tunnel's stations, slopes and sections and the design
/// speed as they stand.
std::optional<Refusal> segmentInputs(frmReq& w);

/// Why page 3's traffic analysis (the design traffic) cannot be made from the inputs as they stand.
std::optional<Refusal> trafficInputs(frmReq& w);

/// Why a traffic demand of case `caseId` (reqair::kCaseOneWay, …; 0 for every case: what step 2 is handed
/// and the report prints) cannot be computed from the inputs as they stand: a box of pages 1 to 6 or a cell
/// of their lists that is left empty where 0 is no value, no number, or outside what it can hold.
std::optional<Refusal> demandInputs(frmReq& w, int caseId = 0);

/// The sentence of demandInputs for `what`; nullopt when the demand can be computed.
std::optional<std::string> demandRefusal(frmReq& w, const std::string& what = "需风量", int caseId = 0);

/// Why page 7's air-change demand cannot be computed: the number of air changes or a section of the tunnel.
std::optional<Refusal> exchangeInputs(frmReq& w);

/// Why page 7's fire demand cannot be computed: the heat release, the temperatures, the air density, the
/// inputs of the method chosen, or, for the critical velocity, a station, an area or a slope of the tunnel.
std::optional<Refusal> fireInputs(frmReq& w);
/// The sentence of fireInputs.
std::optional<std::string> fireRefusal(frmReq& w);

/// The check of a station typed for a row of the slope or section list: beyond any tunnel, or not after the
/// tunnel start, it is no station of the tunnel; nullopt for one that is.
std::optional<std::string> tunnelStationProblem(frmReq& w, double station);

} // namespace reqair::window
