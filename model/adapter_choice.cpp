#include "model/adapter_choice.h"

int PreferredAdapter(const Ttag_adapterInfos &adapters)
{
    // Being up counts for more than an address: an address on an interface
    // that is down reaches nothing.
    const auto rank = [](const tag_AdapterInfo &a) { return (a.Up ? 2 : 0) + (a.HasIPv4 ? 1 : 0); };
    int best = -1;
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        if (best < 0 || rank(adapters[i]) > rank(adapters[std::size_t(best)]))
            best = static_cast<int>(i);
    }
    return best;
}
