// SPDX-License-Identifier: GPL-3.0-or-later
#include "jetfan/modPublic_jet.h"

#include "app/frmReq.h"
#include "platform/Forms.h"
#include "platform/vb.h"
#include "ventparam/frmVentParam.h"

#include <limits>

namespace modPublic {

double GetStationVelocity(double dPile, double dQ) {
    return jetfan::StationVelocity(
        dPile, dQ,
        [] {
            // A demand step 2 does not hold as a number gives no speed, never one of its leading digits.
            return platform::Forms::instance<frmVentParam>().txtQQ_req.number().value.value_or(
                std::numeric_limits<double>::quiet_NaN());
        },
        [](double pile) { return platform::Forms::instance<frmReq>().GetAA_r(pile); });
}

} // namespace modPublic
