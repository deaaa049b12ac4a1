#include "TChosenKeys.h"

#include "TFMain.h"
#include "THeap.h"

#include <QLineEdit>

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
