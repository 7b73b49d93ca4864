#pragma once
// Receiving the shop's order mails: every account of jpopserver in turn,
// each stored mail read into the import list at once, the receive folder
// emptied at the end.
#include <functional>
#include <string>
#include <vector>

#include "import/import_list.h"
#include "import/mail_layer.h"
#include "import/mail_text.h"

namespace momiji::importer {

// The progress dialog as the receiving sees it.
class MailReceiveProgress {
public:
    virtual ~MailReceiveProgress() = default;
    virtual void setCaption(const std::string& text) = 0;  // "<server>から受信中"
    virtual void setCount(int count) = 0;                  // mails read so far
    virtual bool stopRequested() = 0;                      // the stop button was pressed
    // While waiting on a server: lets the window system paint and take clicks.
    virtual void idle();
};

// What reading one mail file gave.
enum class MailReadOutcome {
    Added,            // an import row was added
    AddedWithFaults,  // a row was added, marked with faults: the mail is kept aside too
    NotOrder,         // no order mail (no marker): nothing to keep
    Unreadable,       // no mail at all: kept aside
};
using MailFileReader = std::function<MailReadOutcome(const std::string& file)>;

// Reading one mail file into the import list: ReadMail, the rule's marker
// test, the record of clsAnalysis added (with the body) and checked.
MailReadOutcome fnReadMailFile(ImportList& list, const std::string& file, const MailRule& rule);

// Dropped files that are no record file: each is read as a mail file, with
// the Rakuten rule when its name carries the Rakuten marker and the Yahoo
// sender rule otherwise ("ドロップされた受注確認メールを解析中", count of
// total).  The stop button ends the loop after the current file.  Returns
// the rows added.
int fnReadDroppedMailFiles(ImportList& list, const std::vector<std::string>& files, ImportProgress* progress);

struct MailReceiveSummary {
    int read = 0;     // mail files read
    int added = 0;    // import rows added
    int kept = 0;     // files kept aside (no mail, or a row with faults)
    bool stopped = false;
    std::vector<std::string> errors;  // one text per failed account, as shown
};

// The receive folder: the program folder's "rcv".
std::string fnReceiveFolder();
// Where mails that gave no import row are kept: the program folder's "rcvkeep".
std::string fnKeptMailFolder();

// Receives every account ("select * from jpopserver order by idno"): the
// caption shows the server followed by "から受信中"; each mail is read with
// reader as soon as its file is stored; the stop button ends the run after
// the current mail.  A failed account is reported through the prompter and
// the next one tried; mails an earlier, interrupted run left in the receive
// folder are read first.  Files that are no mail and order mails whose row
// has faults are kept in fnKeptMailFolder() (the operator is told), and the
// receive folder is emptied at the end.
MailReceiveSummary fnReceiveOrderMails(MailReceiveProgress& progress, const MailFileReader& reader,
                                       const MailOptions& options);

}  // namespace momiji::importer
