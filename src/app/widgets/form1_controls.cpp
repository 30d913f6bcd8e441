#include "app/widgets/form1_controls.h"

#include "app/widgets/control_names.h"

#include <QHash>
#include <type_traits>
#include <utility>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

using F = Form1Controls;
// Puts a control in its member; what went wrong, or an empty text.
using Keep = QString (*)(Form1Controls&, QWidget&);

static_assert(std::is_standard_layout_v<F> && sizeof(F) % sizeof(QWidget*) == 0);
constexpr int kMembers = int(sizeof(F) / sizeof(QWidget*));

template <class Widget> QString put(Widget*& member, QWidget& made) {
    if (member)
        return u"%1 is made twice"_s.arg(made.objectName());
    member = qobject_cast<Widget*>(&made);
    if (!member)
        return u"%1 is a %2, not a %3"_s.arg(
            made.objectName(), QString::fromLatin1(made.metaObject()->className()),
            QString::fromLatin1(Widget::staticMetaObject.className()));
    return {};
}

template <auto Member> QString keepIn(F& c, QWidget& made) {
    return put(c.*Member, made);
}
template <auto Member, std::size_t I> QString keepAt(F& c, QWidget& made) {
    return put((c.*Member)[I], made);
}

using Bindings = QHash<QString, Keep>;

template <auto Member> void bind(Bindings& to, QStringView name) {
    to.insert(name.toString(), &keepIn<Member>);
}
template <auto Member, std::size_t N, std::size_t... I>
void bindEach(Bindings& to, const std::array<QStringView, N>& names, std::index_sequence<I...>) {
    static_assert(N == std::tuple_size_v<std::remove_reference_t<decltype(F{}.*Member)>>);
    (to.insert(names[I].toString(), &keepAt<Member, I>), ...);
}
template <auto Member, std::size_t N>
void bindEach(Bindings& to, const std::array<QStringView, N>& names) {
    bindEach<Member>(to, names, std::make_index_sequence<N>{});
}

// The control name each member stands for.
Bindings makeBindings() {
    namespace c = control;
    Bindings b;
    bind<&F::ListIP>(b, c::ListIP);
    bind<&F::ListMAC>(b, c::ListMAC);
    bind<&F::Check2>(b, c::Check2);
    bindEach<&F::DirectIp>(b, c::DirectIp);
    bind<&F::Shape14>(b, c::Shape14);
    bind<&F::ShapeE>(b, c::ShapeE);
    bind<&F::Command16>(b, c::Command16);
    bind<&F::SearchOn>(b, c::SearchOn);
    bind<&F::LinkState>(b, c::LinkState);
    bind<&F::KANUM>(b, c::KANUM);
    bind<&F::CheckIDC>(b, c::CheckIDC);
    bindEach<&F::IdBytes>(b, c::IdBytes);
    bindEach<&F::LocalIp>(b, c::LocalIp);
    bindEach<&F::SubnetMask>(b, c::SubnetMask);
    bindEach<&F::Gateway>(b, c::Gateway);
    bindEach<&F::PeerIp>(b, c::PeerIp);
    bind<&F::port>(b, c::port);
    bind<&F::workways>(b, c::workways);
    bind<&F::Checkxin>(b, c::Checkxin);
    bind<&F::Option1>(b, c::Option1);
    bind<&F::Option2>(b, c::Option2);
    bind<&F::message>(b, c::message);
    bind<&F::Frame1>(b, c::Frame1);
    bind<&F::Check3>(b, c::Check3);
    bind<&F::txtReceive>(b, c::txtReceive);
    bind<&F::Commands>(b, c::Commands);
    bind<&F::peizhi>(b, c::peizhi);
    bind<&F::Command9>(b, c::Command9);
    bind<&F::WriteProgress>(b, c::WriteProgress);
    bind<&F::NoDevicesWhy>(b, c::NoDevicesWhy);
    bind<&F::ID0>(b, c::ID0);
    bind<&F::ID1>(b, c::ID1);
    bind<&F::ids>(b, c::ids);
    bind<&F::BaudRate2>(b, c::BaudRate2);
    bind<&F::SweepFrame>(b, c::SweepFrame);
    bind<&F::SweepOwnNet>(b, c::SweepOwnNet);
    bind<&F::SweepTypedNet>(b, c::SweepTypedNet);
    bind<&F::SweepFirstHost>(b, c::SweepFirstHost);
    bind<&F::SweepTime>(b, c::SweepTime);
    bind<&F::SweepProbes>(b, c::SweepProbes);
    bind<&F::SweepStatus>(b, c::SweepStatus);
    bindEach<&F::RelayLamps>(b, c::RelayLamps);
    bindEach<&F::RelaySwitches>(b, c::RelaySwitches);
    bindEach<&F::RelayReads>(b, c::RelayReads);
    bind<&F::Label12>(b, c::Label12);
    bind<&F::Cread>(b, c::Cread);
    bind<&F::Con>(b, c::Con);
    bind<&F::Coff>(b, c::Coff);
    // As many names as members: a member left out, or two members under one
    // name, stops the program here.
    if (b.size() != kMembers)
        qFatal("Form1Controls: %d of its %d members are bound to a control name", int(b.size()),
               kMembers);
    return b;
}

const Bindings& bindings() {
    static const Bindings all = makeBindings();
    return all;
}

} // namespace

void Form1ControlKeeper::keep(QWidget& made) {
    const Keep keep = bindings().value(made.objectName());
    if (!keep)
        return;
    if (const QString problem = keep(m_controls, made); !problem.isEmpty())
        m_problems << problem;
    m_made << made.objectName();
}

QStringList Form1ControlKeeper::problems() const {
    QStringList problems = m_problems;
    QStringList missing = bindings().keys();
    for (const QString& made : m_made)
        missing.removeOne(made);
    missing.sort();
    for (const QString& name : missing)
        problems << u"no control is named %1"_s.arg(name);
    return problems;
}

} // namespace rmt
