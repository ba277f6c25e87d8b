// An expression put in place of a variable.
#include "outils.h"

// The expression is rewritten in place and comes back in a normal order even when the variable is
// absent: +y+x with z=1 gives +x+y.
TEST_F(Calcul, SubstituerRemplaceLaVariablePartout) {
    struct Cas {
        std::string texte;
        unsigned char v;
        std::string remplacement, attendu;
    };
    // A replacement that holds the variable itself goes in once: x+1 with sin(x) for x gives
    // 1+sin(x). The name x1 is left alone when x is replaced.
    const std::vector<Cas> cas = {
        {"+x*y+x", 'x', "a+b", "+(+a+b)+(+a+b)*y"},
        {"+sin(x)+1", 'x', "2", "+1+sin(2)"},
        {"+y+x", 'z', "1", "+x+y"},
        {"+x*(2*y)", 'z', "1", "2*x*y"},
        {"+x*y", 'x', "2*a", "2*a*y"},
        {"+x+1", 'x', "sin(x)", "+1+sin(x)"},
        {"+sin(x)+x", 'x', "sin(x)", "+sin(x)+sin(sin(x))"},
        {"+x1+x", 'x', "2", "+2+x1"},
        {"+puis[3;x]", 'z', "1", "(x*x*x)"},
        {"+max[2;3.5]", 'z', "1", "(3.5)"},
        {"+puis[2;x]*puis[3;x]", 'x', "y", "(y*y*y*y*y)"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        // Working copies, since the row must still hold the original text for the messages.
        std::string t = c.texte, r = c.remplacement;
        EXPECT_EQ(substituer(c.v, r, t), 1);
        EXPECT_EQ(t, c.attendu) << c.texte << " [" << c.v << "=" << c.remplacement << "]";
        EXPECT_EQ(calcul.traceactive, 0) << c.texte;
    }
}
