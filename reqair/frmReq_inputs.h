// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reqair/segment_demand.h"

#include <optional>
#include <string>
#include <vector>

class frmReq;
namespace platform {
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

/// A box a calculation cannot do without, named as its page names it, and the page ("一", "二", …).
struct NeededBox {
    platform::TextBox* box;
    const char* name;
    const char* page;
};

/// What the window says when `what` is not computed (or, for "", a row not taken) because the box `name`
/// of page `page` holds no number.
std::string refusalText(const std::string& name, const std::string& what, const std::string& page);

/// The refusal of `what` for the first of `boxes` that holds no number; every box is read, so that each
/// empty one is marked. nullopt when all hold one.
std::optional<std::string> refusalFor(const std::vector<NeededBox>& boxes, const std::string& what);

/// The refusal of `what` for the first row of `list` whose cell `column` (0: the row's first) holds no
/// number; `name` names the list, `cell` the column.
std::optional<std::string> rowRefusal(platform::ListView& list, int column, const std::string& name,
                                      const std::string& cell, const std::string& what, const char* page);

/// Why the traffic demands (pages 4 to 6, and what step 2 is handed) cannot be computed from the boxes as
/// they stand: an emission factor, a traffic coefficient or a station the tunnel is cut at, none of which
/// can be 0, left empty or no number. nullopt when they can.
std::optional<std::string> demandRefusal(frmReq& w, const std::string& what = "需风量");

/// Why page 7's fire demand cannot be computed: the heat release, the temperatures, the air density or,
/// for the critical velocity, a station or an area of the tunnel's sections, left empty or no number.
std::optional<std::string> fireRefusal(frmReq& w);

} // namespace reqair::window
