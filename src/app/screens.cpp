// The screens of the launch modes "1".."9".  A screen built later adds its
// line here; a mode without a screen ends the program like an unknown word.
#include "app/startup.h"
#include "money/frm_cdai.h"
#include "money/frm_henden.h"
#include "money/frm_inmoney.h"
#include "money/frm_jyuden_cdai.h"
#include "orders/frm_jyuden.h"
#include "printing/frm_print_nouhin.h"
#include "printing/frm_print_okuri.h"
#include "printing/frm_print_yuufuri.h"
#include "printing/frm_toiban.h"

namespace momiji::app {

// Each add stores the factory in a map keyed by the mode word, so adding a word twice keeps only
// the later factory. No screen is built here: startScreen calls one factory, for the first
// command-line word. The setFollowUpOpener calls give frmJyuden the openFromOrder function of each
// screen, keyed by FollowUp.
void registerScreens(ScreenRegistry& registry) {
    // Before this factory runs, startScreen sets gblnFromJyuden and gblnJyudenOpen for mode "1".
    registry.add("1", [] { return orders::frmJyuden::fromCommandLine(); });
    registry.add("2", [] { return printing::frmPrintNouhin::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Nouhin, printing::frmPrintNouhin::openFromOrder);
    registry.add("3", [] { return printing::frmPrintOkuri::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Okuri, printing::frmPrintOkuri::openFromOrder);
    registry.add("4", [] { return printing::frmPrintYuufuri::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Yufuri, printing::frmPrintYuufuri::openFromOrder);
    registry.add("5", [] { return money::frmInmoney::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Inmoney, money::frmInmoney::openFromOrder);
    registry.add("6", [] { return money::frmHenden::fromCommandLine(); });
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Henden, money::frmHenden::openFromOrder);
    registry.add("7", [] { return money::frmCdai::fromCommandLine(); });
    // This follow-up's opener comes from frmJyudenCdai, a different class from the frmCdai that
    // mode "7" creates.
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Rireki, money::frmJyudenCdai::openFromOrder);
    // No factory is added for "8", so startScreen finds none for that word, closes the database
    // and returns nullptr, even though it knows the word and sets gblnFromJyuRead for it.
    registry.add("9", [] { return printing::frmToiban::fromCommandLine(); });
}

}  // namespace momiji::app
