#!/usr/bin/python3
"""Checks results of the algebra library against SymPy.

Reads a file of cases, one per line, fields separated by tabs, texts as
bytes (latin-1): "add a b r", "moins a r", "mul a b r", "pow a n r",
"mono t n r", "code e r" and "subst e var val r" (the datum var=val put into
e); for the programs "det m r", "trace m r",
"transpose m r", "taylor f n r", "grad f r", "lap f r", "div v r", "rot v r",
"gradv v r", "lapv v r" and "divt m r", where m and v are matrices and vectors
in their text forms; with data "var=val" put into the derivatives, "gradd f var
val r", "lapd f var val r" and "divd v var val r"; "donnees op e d r" for the operation op
("grad", "lap", "div", "lapv", "gradv", "rot") of e with the data list d
("x=1,y=sin(a):z=2x", assignments separated by "," or ":") put into every
derivative at once; "scal u v r" for a scalar
product; "puiss b n r" for a formal power whose result may be "!erreur" (the
request refused), which is right only when the power cannot be written (an
exponent or a coefficient beyond what 32-bit exponents and floats hold); and
"refus q r" for a request that must be refused, right only when r is
"!erreur"; "strict op ... r" for any of the operations above whose result must
keep every coefficient to a float's precision (none lost, none far off, however
small); "liste cmd l r" for the modulus or an extremum of a numeric list, right
only when r is "!erreur" for a list whose elements are not all numbers (or not
as many as its head announces). Each result r must equal, in value, the
operation done by SymPy on the operands. Written groups are functions ("sin(x)2"), and the
derivative forms "δx(f)", "δx2(f)" and "δx1[f]" (δ is byte 0xEB) are
derivatives. Prints one line per mismatch and a last line "N passed, M
failed"; exits 1 on any mismatch.
"""
import math
import random
import re
import sys

from sympy import (Abs, Add, Function, Integer, Matrix, Rational, Symbol, acos, acosh, asin, asinh,
                   atan, atanh, cos, cosh, cot, coth, diff, exp, expand, factorial, log, sign, sin,
                   sinh, sqrt, tan, tanh)

DELTA = "\xeb"
STRUCTURE = "+-*/()[],;0123456789."
FONCTIONS = {
    "sin": sin, "cos": cos, "tg": tan, "cotg": cot, "sh": sinh, "ch": cosh, "th": tanh,
    "coth": coth, "argsh": asinh, "argch": acosh, "argth": atanh, "exp": exp, "log": log,
    "racine": sqrt, "abs": Abs, "signe": sign, "fact": factorial, "arcsin": asin,
    "arccos": acos, "arctg": atan,
}

_symboles = {}


def symbole(c):
    if c == "I":
        return Integer(1)
    if c not in _symboles:
        o = ord(c)
        nom = c if c.isalpha() and o < 0x80 else "c_%02x" % o
        noncommutatif = "A" <= c <= "Z" or 0xCC <= o <= 0xDF
        _symboles[c] = Symbol(nom, commutative=not noncommutatif)
    return _symboles[c]


class Lecteur:
    def __init__(self, texte):
        self.t = texte
        self.i = 0

    def entier(self):
        d = self.i
        while self.i < len(self.t) and self.t[self.i].isdigit():
            self.i += 1
        return int(self.t[d:self.i]) if self.i > d else 1

    def groupe(self):
        """The argument between "(" and ")" or "[" and "]"; a group holds one."""
        self.i += 1
        if self.i >= len(self.t) or self.t[self.i] in ")]":
            raise ValueError("empty group")
        e = self.somme()
        self.i += 1
        return e

    def nom(self):
        """The name of a written group at i, or None when no group starts here."""
        j = self.i
        if self.t[j] == DELTA and j + 1 < len(self.t) and self.t[j + 1] not in STRUCTURE:
            j += 2
            while j < len(self.t) and self.t[j].isdigit():
                j += 1
        else:
            while j < len(self.t) and self.t[j] not in STRUCTURE:
                j += 1
        if j < len(self.t) and self.t[j] in "([" and j > self.i:
            return self.t[self.i:j]
        return None

    def facteur(self):
        c = self.t[self.i]
        n = self.nom()
        if n is not None:
            self.i += len(n)
            a = self.groupe()
            if n[0] == DELTA and len(n) >= 2:
                f = diff(a, symbole(n[1]), int(n[2:]) if len(n) > 2 else 1)
            elif n in FONCTIONS:
                f = FONCTIONS[n](a)
            else:
                f = Function(n)(a)
            return f ** self.entier()
        if c.isdigit() or c == ".":
            d = self.i
            while self.i < len(self.t) and (self.t[self.i].isdigit() or self.t[self.i] == "."):
                self.i += 1
            return Rational(self.t[d:self.i])
        if c == "(":
            e = self.groupe()
            return e ** self.entier()
        self.i += 1
        return symbole(c) ** self.entier()

    def terme(self):
        signe = 1
        while self.i < len(self.t) and self.t[self.i] in "+-":
            if self.t[self.i] == "-":
                signe = -signe
            self.i += 1
        e = Integer(signe)
        while self.i < len(self.t) and self.t[self.i] not in "+-)],":
            c = self.t[self.i]
            divise = c == "/"
            if c in "*/":
                # Signs after an operator belong to the factor ("2*-x").
                self.i += 1
            s = 1
            while self.t[self.i] in "+-":
                if self.t[self.i] == "-":
                    s = -s
                self.i += 1
            f = s * self.facteur()
            e = e * (f ** -1 if divise else f)
        return e

    def somme(self):
        e = Integer(0)
        while self.i < len(self.t) and self.t[self.i] not in ")],":
            e = e + self.terme()
        return e


def valeur(texte):
    return expand(Lecteur(texte).somme())


def pieces(texte):
    """The ","-separated pieces of a list, outside groups."""
    r, profondeur, debut = [], 0, 0
    for k, c in enumerate(texte):
        if c in "([":
            profondeur += 1
        elif c in ")]":
            profondeur -= 1
        elif c == "," and profondeur == 0:
            r.append(texte[debut:k])
            debut = k + 1
    r.append(texte[debut:])
    if len(r) > 1 and r[-1] == "":
        r.pop()
    return r


def vecteur(texte):
    n, reste = texte.split(";", 1)
    v = [valeur(p) for p in pieces(reste)]
    assert len(v) == int(n), texte
    return v


def matrice(texte):
    p, q, reste = texte.split(";", 2)
    e = [valeur(x) for x in pieces(reste)]
    assert len(e) == int(p) * int(q), texte
    return Matrix(int(p), int(q), e)


X, Y, Z = Symbol("x"), Symbol("y"), Symbol("z")
REFUS = "!erreur"
EXPOSANT_MAX = 2 ** 31 - 1
B = Symbol("b")


def taylor(f, n):
    return sum(((B - X) ** k / factorial(k) * diff(f, X, k) for k in range(n + 1)), Integer(0))


def egal(obtenu, attendu):
    d = expand(obtenu - attendu)
    if d == 0:
        return True
    # Values of functions at numbers ("sin(1)") are compared as decimals.
    d = expand(d.evalf())
    echelle = 1 + max([abs(float(c)) for c in expand(attendu.evalf()).as_coefficients_dict().values()] + [0])
    if all(abs(float(c)) <= 2e-5 * echelle for c in d.as_coefficients_dict().values()):
        return True
    return egalauxpoints(obtenu, attendu)


def decimal(q):
    """True when 1/q is written with finitely many decimals."""
    for p in (2, 5):
        while q % p == 0:
            q //= p
    return q == 1


def egalauxpoints(obtenu, attendu):
    """A result holding decimals inside calls ("cos(-0.666667y)" for cos(-2y/3))
    is compared by its values at a few points of its variables."""
    if not any(r.q > 1 and decimal(r.q) for r in obtenu.atoms(Rational)):
        return False
    symboles = sorted(obtenu.free_symbols | attendu.free_symbols, key=str)
    hasard = random.Random(4108)
    try:
        for _ in range(3):
            point = {s: Rational(hasard.randint(3, 13), 10) for s in symboles}
            a = complex(attendu.subs(point).evalf())
            o = complex(obtenu.subs(point).evalf())
            if abs(o - a) > 1e-4 * (1 + abs(a)):
                return False
    except (TypeError, ValueError):
        return False
    return True


def avecdonnee(champs, e):
    """The value e with the datum "var=val" of the case put in."""
    return e.subs(symbole(champs[2]), valeur(champs[3]))


def affectations(texte):
    """The assignments of a data list, separated by "," or ":" outside groups."""
    r, profondeur, debut = [], 0, 0
    for k, c in enumerate(texte + ","):
        if c in "([":
            profondeur += 1
        elif c in ")]":
            profondeur -= 1
        elif c in ",:" and profondeur == 0:
            piece = texte[debut:k]
            if piece.strip():
                nom, val = piece.split("=", 1)
                r.append((symbole(nom.strip()), valeur(val)))
            debut = k + 1
    return r


def avecdonnees(texte, e):
    """The value e with every datum of the list put in once, all at the same time."""
    return e.subs(affectations(texte), simultaneous=True)


def puissance(base, n):
    """The power, or None when it cannot be written: an exponent beyond 32 bits,
    or a coefficient that the power takes out of the float range."""
    b = valeur(base)
    if abs(n) > EXPOSANT_MAX:
        return None
    if len(Add.make_args(b)) > 1:
        # A sum is expanded for n >= 2 (only small n fit 255 characters) and
        # written as one group for n < 0.
        if n > 6:
            return None
        return b ** n if n < 0 else expand(b ** n)
    coefficient, lettres = b.as_coeff_Mul()
    if coefficient == 0:
        return None if n < 0 else (Integer(1) if n == 0 else Integer(0))
    exposants = lettres.as_powers_dict().values() if lettres != 1 else []
    if any(abs(e * n) > EXPOSANT_MAX for e in exposants):
        return None
    c = abs(float(coefficient))
    if c != 1 and abs(n * math.log10(c)) > 37:
        return None
    return expand(b ** n)


def attendu(champs):
    op = champs[0]
    if op == "subst":
        return avecdonnee(champs, valeur(champs[1]))
    if op == "donnees":
        base = attendu(champs[1:3])
        return [avecdonnees(champs[3], c) for c in base] if isinstance(base, list) else avecdonnees(champs[3], base)
    if op in ("gradd", "lapd", "divd"):
        base = attendu([op[:-1]] + champs[1:2])
        return [avecdonnee(champs, c) for c in base] if isinstance(base, list) else avecdonnee(champs, base)
    if op == "scal":
        return sum((a * b for a, b in zip(vecteur(champs[1]), vecteur(champs[2]))), Integer(0))
    if op == "add":
        return valeur(champs[1]) + valeur(champs[2])
    if op == "moins":
        return -valeur(champs[1])
    if op == "mul":
        return valeur(champs[1]) * valeur(champs[2])
    if op in ("pow", "mono"):
        return expand(valeur(champs[1]) ** int(champs[2]))
    if op == "code":
        return valeur(champs[1])
    if op == "det":
        return matrice(champs[1]).det()
    if op == "trace":
        return matrice(champs[1]).trace()
    if op == "taylor":
        return taylor(valeur(champs[1]), int(champs[2]))
    if op in ("grad", "gradv"):
        f = [valeur(champs[1])] if op == "grad" else vecteur(champs[1])
        return [diff(c, v) for c in f for v in (X, Y, Z)]
    if op == "lap":
        f = valeur(champs[1])
        return sum(diff(f, v, 2) for v in (X, Y, Z))
    if op == "lapv":
        return [sum(diff(c, v, 2) for v in (X, Y, Z)) for c in vecteur(champs[1])]
    if op == "div":
        v = vecteur(champs[1])
        return sum(diff(c, s) for c, s in zip(v, (X, Y, Z)))
    if op == "divt":
        m = matrice(champs[1])
        return [sum(diff(m[i, j], s) for j, s in zip(range(m.cols), (X, Y, Z))) for i in range(m.rows)]
    if op == "rot":
        p, q, r = vecteur(champs[1])
        return [diff(r, Y) - diff(q, Z), diff(p, Z) - diff(r, X), diff(q, X) - diff(p, Y)]
    raise ValueError(op)


def obtenu(op, texte):
    """The value of a result, a list for the vector and matrix results."""
    if op == "transpose":
        return list(matrice(texte))
    if op in ("grad", "gradv", "divt", "rot", "lapv", "gradd"):
        return list(matrice(texte)) if op == "gradv" else vecteur(texte)
    return valeur(texte)


def verifier(champs):
    op = champs[0]
    if op in ("strict", "liste"):
        return verifierprecis(champs)
    if op == "refus":
        return champs[-1] == REFUS
    if op == "puiss":
        a = puissance(champs[1], int(champs[2]))
        if champs[-1] == REFUS or a is None:
            return champs[-1] == REFUS and a is None
        r = valeur(champs[-1]) if abs(int(champs[2])) <= 64 else Lecteur(champs[-1]).somme()
        return r == a or egal(r, a)
    if op == "transpose":
        return list(matrice(champs[-1])) == list(matrice(champs[1]).T) or all(
            egal(a, b) for a, b in zip(obtenu(op, champs[-1]), list(matrice(champs[1]).T)))
    r, a = obtenu(champs[1] if op == "donnees" else op, champs[-1]), attendu(champs)
    if isinstance(a, list):
        return len(r) == len(a) and all(egal(x, y) for x, y in zip(r, a))
    return egal(r, a)


def coefficientsproches(obtenu, attendu):
    """Every coefficient of the result within a few roundings of a 32-bit
    float (3e-7) of the expected one, in relative terms: a coefficient, small
    or not, is neither lost nor written with fewer digits than its float
    needs. A term the result has and the expected value lacks is only a float
    residue."""
    o = expand(obtenu).as_coefficients_dict()
    a = expand(attendu).as_coefficients_dict()
    echelle = max([abs(float(c)) for c in a.values()] + [0])
    for m in set(o) | set(a):
        x, y = float(o.get(m, 0)), float(a.get(m, 0))
        if y == 0:
            if abs(x) > 1e-6 * echelle:
                return False
        elif abs(x - y) > 3e-7 * abs(y):
            return False
    return True


NOMBRE_LISTE = re.compile(r"[+-]*([0-9]+[.]?[0-9]*|[.][0-9]+)")


def nombresliste(texte):
    """The numbers of a list, a vector "n;..." or a matrix "p;q;...", or None
    when it is not one."""
    parties = texte.split(";")
    if len(parties) > 3:
        return None
    attendus = 1
    for tete in parties[:-1]:
        if not tete.isdigit() or int(tete) < 1:
            return None
        attendus *= int(tete)
    elements = parties[-1].split(",")
    if len(elements) == 2 and elements[1] == "":
        elements.pop()
    if len(parties) > 1 and len(elements) != attendus:
        return None
    r = []
    for e in elements:
        if not NOMBRE_LISTE.fullmatch(e):
            return None
        signe = -1 if e.count("-") % 2 else 1
        r.append(signe * Rational(e.lstrip("+-")))
    return r


def valeurliste(commande, nombres):
    if commande == "module":
        return sqrt(sum(x * x for x in nombres))
    if commande == "min":
        return min(nombres)
    if commande == "max":
        return max(nombres)
    if commande == "minabs":
        return min(abs(x) for x in nombres)
    if commande == "maxabs":
        return max(abs(x) for x in nombres)
    return nombres[0]


def verifierprecis(champs):
    if champs[0] == "liste":
        nombres = nombresliste(champs[2])
        if nombres is None or champs[-1] == REFUS:
            return nombres is None and champs[-1] == REFUS
        voulu = float(valeurliste(champs[1], nombres))
        return abs(float(Rational(champs[-1])) - voulu) <= 1e-5 * abs(voulu)
    champs = champs[1:]
    if champs[-1] == REFUS:
        return False
    a = attendu(champs)
    r = obtenu(champs[0], champs[-1])
    if isinstance(a, list):
        return len(r) == len(a) and all(coefficientsproches(x, y) for x, y in zip(r, a))
    return coefficientsproches(r, a)


def main():
    reussis = echecs = 0
    with open(sys.argv[1], encoding="latin-1", newline="\n") as f:
        for ligne in f:
            champs = ligne.rstrip("\n").split("\t")
            try:
                bon = verifier(champs)
            except Exception as e:  # an unreadable result is a mismatch
                print("error: %r" % e)
                bon = False
            if bon:
                reussis += 1
            else:
                echecs += 1
                print("mismatch: " + " | ".join(champs))
    print("%d passed, %d failed" % (reussis, echecs))
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
