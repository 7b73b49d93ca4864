#pragma once
// The delivery tab of the order screen without widgets: label kind, delivery
// date and time, temperature, handling marks, express and registered mail,
// rate scheme, zone, box size, weight class and tracking number.  The model
// decides which controls are enabled and clears what becomes unavailable;
// the screen only mirrors enabled(), visible() and the values.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace momiji::lookups {
class clsZipdb;
}

namespace momiji::orders {

struct CodeName {
    int code = 0;
    std::string name;
};

// Label-kind groups (bunrui kind 3 codes).
bool isParcelPostKind(int hcode);    // 1..8, 15..18, 20..21: chkChilledYubin, express
bool isCoolKind(int hcode);          // 9..12: chkCold
bool offersRegistered(int hcode);    // 4, 6, 8, 18..21
bool takesTrackingNumber(int hcode); // 1..98 (also delivery date and time)

inline constexpr int kHcodeNone = 99;  // hcode: no label
inline constexpr int kChcodeNone = 99;   // chcode: "なし"
inline constexpr int64_t kRegisteredAmount = 350000;

// Controls whose state the model decides.
enum class DeliveryControl {
    ChkCold0, ChkCold1,                  // cool kinds: chilled 1 / 2
    ChkChilledYubin0, ChkChilledYubin1,  // parcel-post kinds: chilled 1 / 2
    DeliveryDate,                        // date field 7 (haiday)
    TxtHktime,                           // delivery time (and its name lblTime)
    TxtOkuri,                            // tracking number
    ChkKakitome,                         // registered
    ChkSokutatu,                         // express
    CboSize, LblSize,                    // box size and its caption
    CboArea0, CboArea1,                  // zone lists of the rate schemes
};
struct ControlRef {
    const char* name;  // established control name
    int index;         // index in its control array; -1 for a single control
};
// The screen controls a model control stands for (the date field is four).
std::vector<ControlRef> controlRefs(DeliveryControl c);
const std::vector<DeliveryControl>& allDeliveryControls();

enum class HandlingMark { Nama, Koware, Bin, Sakasama, Moti, Dou };  // chkNama … chkDou

// The stored columns of the tab (jyuden).
struct DeliveryValues {
    int hcode = 0;            // 0 = nothing chosen
    std::string okurino;      // digits, no "-"
    int haiday = 0;
    int htime = 0;            // 0 = none
    int chilled = 0;          // 0 none, 1 chilled, 2 frozen
    int flnama = 0, flkoware = 0, flbin = 0, flsakasama = 0, flmoti = 0, fldou = 0;
    int sokutatu = 0;
    int kakitome = 0;
    int rcode = 0;
    int chcode = kChcodeNone;
    int hakosaizu = 0;        // cboSize item data (60..170; 0 = none)
    int saizu = 0;            // cboWeight item data (class limit in grams; 0 = none)
    int64_t kakitomemoney() const { return kakitome ? kRegisteredAmount : 0; }
};

// Zone of a destination postal code under a rate scheme, as the postal
// dictionary answers it (clsZipdb::HaisouChitai): negative when it cannot
// tell.  Without a lookup the zone stays "なし".
using ZoneLookup = std::function<long(const std::string& destinationZip, int rcode)>;
// The postal dictionary as zone lookup: the slip's scheme is set on the
// object before each question.  The object must outlive the model's use of it.
ZoneLookup zipdbZoneLookup(lookups::clsZipdb& zipdb);

class DeliveryModel {
public:
    DeliveryModel();

    // ---- lists --------------------------------------------------------------
    // "select * from bunrui where kubun=3 and jun>0 order by jun,code";
    // an empty list shows "送り状設定がありません" and returns false.
    bool loadLabelKinds();
    const std::vector<CodeName>& labelKinds() const { return labelKinds_; }
    static const std::vector<CodeName>& areaEntries(int listIndex);  // cboArea(0) / cboArea(1)
    static const std::vector<CodeName>& sizeEntries();               // cboSize
    static std::vector<CodeName> weightEntries();                    // cboWeight

    // ---- slips --------------------------------------------------------------
    // New slip: everything empty, the scheme in force (fnGetYuPackRcode).
    void clear(const std::string& schemeInForce);
    // A stored slip: values shown as stored, nothing cleared.
    void showSlip(const DeliveryValues& v);
    const DeliveryValues& values() const { return v_; }
    void setReturnMode(bool on);

    // ---- control state --------------------------------------------------------
    bool enabled(DeliveryControl c) const;
    bool visible(DeliveryControl c) const;
    bool ticked(DeliveryControl c) const;  // the check boxes

    // ---- label kind -------------------------------------------------------------
    // cboHaisou click or loss of focus (0 = no selection).
    void chooseLabelKind(int hcode);
    int timeTable() const { return timeTable_; }  // bunrui kind 3 flag2 of the kind

    // ---- values the operator sets -----------------------------------------------
    void setColdBox(int index, bool on);        // chkCold(index)
    void setChilledYubinBox(int index, bool on); // chkChilledYubin(index)
    void setDeliveryDate(int yyyymmdd);
    void setTrackingNumber(const std::string& text);  // "-" removed
    void setRegistered(bool on);
    void setExpress(bool on);
    void setMark(HandlingMark m, bool on);
    bool mark(HandlingMark m) const;
    void setSize(int code);
    void setWeightClass(int code);
    void setZone(int code);  // selection in the visible zone list

    // ---- delivery time ------------------------------------------------------------
    // txtHktime lost the focus: empty is allowed; an unknown code shows "未登録"
    // and is cleared.  False when it was refused.
    bool enterDeliveryTime(const std::string& text);
    // Next / previous time of the kind's table; false when there is none.
    bool nextDeliveryTime();
    bool previousDeliveryTime();
    std::string deliveryTimeText() const;  // txtHktime
    const std::string& deliveryTimeName() const { return timeName_; }  // lblTime

    // ---- rate scheme and zone -----------------------------------------------------
    // Scheme text of fnGetYuPackRcode or the slip's stored number.
    void setRateScheme(const std::string& scheme);
    const std::string& rateSchemeText() const { return rcodeText_; }  // lblRcode
    int areaListIndex() const { return areaIndex_; }  // the visible cboArea
    int zoneSelection(int listIndex) const { return areaSel_[listIndex == 1 ? 1 : 0]; }
    void setZoneLookup(ZoneLookup lookup) { zoneLookup_ = std::move(lookup); }
    // Postal code of the receiving customer changed: the zone is looked up again.
    void setReceivingZip(const std::string& zip);
    void recomputeZone();

private:
    enum class TempGroup { None, ParcelPost, Cool };
    static TempGroup tempGroup(int hcode);
    void applyKindRules();
    void readTimeTable(int hcode);
    bool findTime(const std::string& sql, const std::string& value);

    DeliveryValues v_;
    std::vector<CodeName> labelKinds_;
    bool returnMode_ = false;
    int timeTable_ = 0;
    std::string timeName_;
    std::string rcodeText_;
    int areaIndex_ = 0;
    int areaSel_[2] = {kChcodeNone, kChcodeNone};
    bool sizeEnabled_ = true;
    std::string receivingZip_;
    ZoneLookup zoneLookup_;
};

}  // namespace momiji::orders
