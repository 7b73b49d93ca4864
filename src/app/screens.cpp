// The screens of the launch modes "1".."9".  A screen built later adds its
// line here; a mode without a screen ends the program like an unknown word.
#include "app/startup.h"
#include "import/frm_jyu_read.h"
#include "orders/frm_jyuden.h"
#include "printing/frm_print_nouhin.h"
#include "printing/frm_print_yuufuri.h"
#include "printing/frm_toiban.h"

namespace momiji::app {

void registerScreens(ScreenRegistry& registry) {
    registry.add("1", [] { return orders::frmJyuden::fromCommandLine(); });
    registry.add("2", [] { return printing::frmPrintNouhin::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Nouhin, printing::frmPrintNouhin::openFromOrder);
    registry.add("4", [] { return printing::frmPrintYuufuri::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Yufuri, printing::frmPrintYuufuri::openFromOrder);
    registry.add("8", [] { return importer::frmJyuRead::fromCommandLine(); });
    registry.add("9", [] { return printing::frmToiban::fromCommandLine(); });
}

}  // namespace momiji::app
