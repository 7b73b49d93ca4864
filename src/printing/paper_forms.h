#pragma once
// The named paper forms of the label stocks, handed to the printer per job.
#include <string>
#include <vector>

namespace momiji::printing {

struct PaperForm {
    std::string name;     // "*ヤマト送り状"
    int widthUm = 0;      // thousandths of a millimetre
    int heightUm = 0;
    std::vector<int> carrierCodes;
};

// The forms of the label stocks and transfer labels, in table order.
const std::vector<PaperForm>& paperForms();
// The form of that name; nullptr for any other name.
const PaperForm* findPaperForm(const std::string& name);
// The form a carrier's labels are printed on; nullptr when it has none.
const PaperForm* paperFormForCarrier(int carrierCode);

}  // namespace momiji::printing
