#pragma once
// Payment-method codes (bunrui kind 1) with fixed behaviour.
namespace momiji::money {

inline constexpr int kPayCard = 4;             // カード
inline constexpr int kRefundMethod = 5;        // 返金: amounts are negative
inline constexpr int kPayConvenience = 6;      // コンビニ
inline constexpr int kPayAutomatic = 7;        // the order screen's automatic full payment

}  // namespace momiji::money
