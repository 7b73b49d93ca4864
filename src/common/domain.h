#pragma once
// Small domain checks: payment method against label kind, parcel weight
// classes, and the search words of a goods name.
#include <string>
#include <vector>

namespace momiji {

// Consistency of a payment method (bunrui kind 1 code) with a label kind
// (bunrui kind 3 code) for a carrier family.  On a conflict shows
// "入金予定方法配送方法" when showMessage is set and returns false.
bool fnCheckPayHaisouCode(int payCode, int labelCode, int carrierFamily, bool showMessage);

// The same for the item data of the selected entries of the payment and
// label-kind lists (read with fnNumOnly; empty when nothing is selected).
bool fnCheckPayHaisou(const std::string& payItemData, const std::string& labelItemData,
                      int carrierFamily, bool showMessage);

// Weight class of a parcel: sets upperLimit to the class's limit in grams and
// returns its caption ("2kgまで" … "30kgまで").
std::string fnWeightClass(int grams, int& upperLimit);

// Character classes of goods-name splitting (one character, UTF-8 or code point).
bool fnIsKigou(char32_t c);
bool fnIsAlpha(char32_t c);
bool fnIsKana(char32_t c);
bool fnIsKigou(const std::string& ch);
bool fnIsAlpha(const std::string& ch);
bool fnIsKana(const std::string& ch);

// Cuts a goods name into search words.  The parts in 【】 [] 「」 （） () are
// taken out of name and become words of their own; the rest (left in name)
// is cut at changes between runs of letters, runs of katakana and runs of
// other characters, separators ending a word.  Words made only of long-vowel
// or voiced marks are dropped, and each word is listed once.  Returns the
// number of words.
int fnSplitGoodsName(std::string& name, std::vector<std::string>& words);

}  // namespace momiji
