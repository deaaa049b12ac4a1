#include "TChosenKeys.h"

#include "TFMain.h"
#include "Settings.h"
#include "THeap.h"

#include <QLineEdit>

#include <algorithm>
#include <memory>

void TChosenKeys::Create(TFMain &window, const std::vector<std::int32_t> &keys)
{
    window.ShowNewHeap(THeap::FromKeys(keys), TCommandKind::CreateFromKeys);
}

void TChosenKeys::Add(TFMain &window, std::int32_t key)
{
    window.ENodeN2->setText(QStringLiteral("1"));
    // The count is 0 when the heap is full: the union then adds nothing.
    window.Unite(TCommandKind::AddKey, [key](std::uint16_t count) {
        THeap::TTreeList one;
        if (count > 0)
            one.push_back(std::make_unique<TBinomTree>(key));
        return std::make_unique<THeap>(std::move(one));
    });
}

void TChosenKeys::Unify(TFMain &window, const std::vector<std::int32_t> &keys)
{
    // The count field says how many keys are asked for (never more than a
    // heap may hold, which is all the field takes); Unite cuts it to what
    // fits, as it cuts a count typed there, and the maker is given that.
    window.ENodeN2->setText(QString::number(std::min<std::size_t>(keys.size(), std::size_t(MaxElements))));
    window.Unite(TCommandKind::Union, [&keys](std::uint16_t count) {
        const std::size_t taken = std::min<std::size_t>(count, keys.size());
        return THeap::FromKeys(std::vector<std::int32_t>(keys.begin(), keys.begin() + std::ptrdiff_t(taken)));
    });
}
