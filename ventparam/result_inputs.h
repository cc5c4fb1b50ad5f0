// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/scheme_file.h"
#include "ventparam/par_file.h"

#include <optional>
#include <string>
#include <vector>

namespace ventparam {

/// The main window's tunnel as a scheme window computes with it: the published stations and density, the
/// rows of the slope and section lists, the 1 km block window, and the demands the window took from the
/// main window for its own stretches, each as the text its box showed.
struct TunnelInputs {
    std::string Start, End;
    std::string Line; ///< "右线" or "左线"
    std::string Rho;
    std::string BlockStart, BlockEnd;
    std::vector<std::string> Slopes;   ///< one row a text, its cells separated by ","
    std::vector<std::string> Sections; ///< likewise
    std::vector<std::string> Demands;  ///< as the window's boxes showed them
};

/// Everything a scheme window's results were computed with, wherever it lives: step 2's inputs as its boxes
/// show them, and the tunnel of the main window. A scheme file keeps them beside its results, so that a
/// window reopened under other inputs knows its results are not theirs.
struct ResultInputs {
    std::string Case;     ///< text of the chosen traffic case; "" when none is chosen
    std::string Qreq;     ///< design air demand
    std::string Exchange; ///< "1" when the air-change demand governs when larger, else "0"
    std::string ZetaE, Lambda, Vn;
    std::string Am, Am2; ///< vehicle resistance areas, one-way and two-way traffic
    std::vector<ZetaRow> Losses;
    /// nullopt in a file written before the tunnel was kept: such results are compared with step 2 only.
    std::optional<TunnelInputs> Tunnel;
};

/// The inputs a window's results depend on, combined with |.
enum ResultInput : unsigned {
    kStep2Case = 1u << 0,
    kStep2Qreq = 1u << 1,
    kStep2Exchange = 1u << 2,
    kStep2ZetaE = 1u << 3,
    kStep2Lambda = 1u << 4,
    kStep2Vn = 1u << 5,
    kStep2Am = 1u << 6,
    kStep2Am2 = 1u << 7,
    kStep2Losses = 1u << 8,
    kTunnelStations = 1u << 9, ///< start, end and line
    kTunnelRho = 1u << 10,
    kTunnelSlopes = 1u << 11,
    kTunnelSections = 1u << 12,
    kTunnelBlock = 1u << 13,
    kTunnelDemands = 1u << 14,
};

/// What every window that balances the whole tunnel reads of it; the 1 km block window counts only for
/// results computed under the 1 km case.
inline constexpr unsigned kTunnelBalance = kTunnelStations | kTunnelRho | kTunnelSections | kTunnelBlock;

/// The text of step 2's 1 km case, under which alone the block window is an input.
inline constexpr const char* kBlockCase = "1km阻滞";

/// A demand the window takes from the main window, with the name the change hint gives it.
struct NamedDemand {
    std::string Name;
    std::string Text;
};

/// The hint line of a window whose stored results were computed with `stored` and that opens under `now`:
/// names each of the `compared` inputs that differs ("交通工况已由…变为…，…"), the numbers compared as the
/// numbers their texts hold, and ends as the other windows' hints of a changed input do; "" when none
/// differs. The tunnel is compared only when both keep it; `demandNames` names the demands in order.
std::string InputsChangeHint(const ResultInputs& stored, const ResultInputs& now, unsigned compared,
                             const std::vector<std::string>& demandNames = {});

/// The head of the field that keeps step 2's inputs in a scheme file, and of the one after it that keeps
/// the tunnel.
inline constexpr const char* kStep2RecordTitle = "[通风参数]";
inline constexpr const char* kTunnelRecordTitle = "[隧道参数]";

/// Whether `field` is one of those that keep the inputs.
bool IsResultInputsField(const std::optional<std::string>& field);

/// Reads the inputs when the next field keeps them, else nullopt and the field is left unread (a file
/// written before the inputs were kept, or one that ends). A field not of their form gives nullopt. The
/// tunnel's field is read when it follows.
std::optional<ResultInputs> ReadResultInputs(scheme::SchemeReader& in);

/// Writes the inputs as one record of one field: the head, then the nine texts and the loss rows
/// ("station:coefficient", separated by ";") separated by "|", so that no count of the file that runs past
/// its own rows can read them as rows; the tunnel, when kept, as one more record of one field. Nothing for
/// nullopt (results of unknown inputs, as an older file gave them).
void WriteResultInputs(scheme::SchemeWriter& out, const std::optional<ResultInputs>& inputs);

} // namespace ventparam
