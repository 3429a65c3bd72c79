// The program's entry: the application object, the three windows, the loop.

#include "toolkit/TApplication.h"
#include "ui/MainUnit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(MainForm);
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
