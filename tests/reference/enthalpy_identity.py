"""H = G + T S of the system in menu1-pseudosection-enthalpy.

G from menu1-pseudosection (5 decimals) and S from menu1-pseudosection-volume
(5 decimals) at the same points; the printed H has 4 decimals, and S's last
digit times T bounds the agreement (873 x 5e-6 = 0.004 kJ).
"""
points = [  # (T K, composition, G, S)
    (873, 1, -764.64630, 0.11784),
    (873, 2, -773.18158, 0.11695),
    (873, 3, -781.71680, 0.11607),
]
for t, k, g, s in points:
    print(t, k, f"{g + t * s:.4f}")
