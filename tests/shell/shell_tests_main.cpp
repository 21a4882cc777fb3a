// Runs every test class of the window's tests in one program. The configuration folder
// is redirected for the whole run, so that no test reads or writes the user's own layout.
#include <QApplication>
#include <QTest>

#include "shell_test_support.h"

namespace vorlan::test {

std::vector<ShellTestFactory>& shellTests()
{
    static std::vector<ShellTestFactory> factories;
    return factories;
}

}  // namespace vorlan::test

namespace {

bool hasSlot(const QObject& test, const QString& function)
{
    const QByteArray name = function.section(':', 0, 0).toUtf8() + "()";
    return test.metaObject()->indexOfSlot(name.constData()) >= 0;
}

}  // namespace

// Options go to every test class; test functions named on the command line (as "name" or
// "name:row") go only to the class that has them, and a class with none of them is skipped.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorlan");
    vorlan::test::ScopedConfigFolder configFolder;
    const QStringList arguments = QApplication::arguments();
    QStringList options;
    QStringList functions;
    for (const QString& argument : arguments.mid(1))
        (argument.startsWith('-') ? options : functions) << argument;
    int failures = 0;
    for (const auto& factory : vorlan::test::shellTests()) {
        std::unique_ptr<QObject> test = factory();
        QStringList own;
        for (const QString& function : functions)
            if (hasSlot(*test, function))
                own << function;
        if (!functions.isEmpty() && own.isEmpty())
            continue;
        failures += QTest::qExec(test.get(), QStringList{arguments.first()} + options + own);
    }
    return failures == 0 ? 0 : 1;
}
