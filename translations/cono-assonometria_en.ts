<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="it_IT">
<context>
    <name>Layout</name>
    <message>
        <source>Per calibrare l&apos; impostazione corretta della risoluzione dello SCHERMO</source>
        <translation>To calibrate the correct setting of the SCREEN resolution</translation>
    </message>
    <message>
        <source>Rapporto altezza/larghezza dello schermo</source>
        <translation>Screen height/width ratio</translation>
    </message>
    <message>
        <source>Spostare la barra finché la figura di prova risulta una circonferenza</source>
        <translation>Move the bar until the test figure is a circle</translation>
    </message>
    <message>
        <source>KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA</source>
        <translation>CLICK  on the scroll bar until the figure  is a CIRCLE</translation>
    </message>
    <message>
        <source>Rapporto altezza/larghezza impostato</source>
        <translation>Height/width ratio set</translation>
    </message>
    <message>
        <source>OK - continua</source>
        <translation>OK - continue</translation>
    </message>
    <message>
        <source>ESCI</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>Calibrazione dello schermo</source>
        <translation>Screen calibration</translation>
    </message>
    <message>
        <source>Ellisse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Iperbole</source>
        <translation>Hyperbola</translation>
    </message>
    <message>
        <source>Parabola</source>
        <translation>Parabola</translation>
    </message>
    <message>
        <source>IMPOSTARE I VALORI DELLE COSTANTI</source>
        <translation>SET THE VALUES OF THE CONSTANTS</translation>
    </message>
    <message>
        <source>Valori PROSPETTICI solo ASSONOMETRICI</source>
        <translation>PERSPECTIVE values AXONOMETRIC only</translation>
    </message>
    <message>
        <source>Angolo (alfa) in gradi- longitudine dell&apos;osservatore </source>
        <translation>Angle (alpha) in degrees- observer&apos;s longitude </translation>
    </message>
    <message>
        <source>Angolo (beta) in gradi- latitudine dell&apos;osservatore</source>
        <translation>Angle (beta) in degrees- observer&apos;s latitude</translation>
    </message>
    <message>
        <source>Scelta della Figura</source>
        <translation>Choice of Figure</translation>
    </message>
    <message>
        <source>Parametro (q)  asse x</source>
        <translation>Parameter (q)  x axis</translation>
    </message>
    <message>
        <source>Parametro Parabola</source>
        <translation>Parabola parameter</translation>
    </message>
    <message>
        <source>Parametro (m)  asse y</source>
        <translation>Parameter (m)  y axis</translation>
    </message>
    <message>
        <source>Parametro (p)  asse z</source>
        <translation>Parameter (p)  z axis</translation>
    </message>
    <message>
        <source>         AVANTI           (attendere)</source>
        <translation>         NEXT           (please wait)</translation>
    </message>
    <message>
        <source>Nota sui parametri</source>
        <translation>Note on the parameters</translation>
    </message>
    <message>
        <source>Come usare i valori: gli angoli 45 e 45 si lasciano di norma e si possono variare per migliorare la prospettiva; costanti da provare: 30-15-30 e 30-15-0; p è l&apos;altezza Z</source>
        <translation>How to use the values: the angles 45 and 45 are normally left as they are and can be varied to improve the perspective; constants to try: 30-15-30 and 30-15-0; p is the height Z</translation>
    </message>
    <message>
        <source>Impostazione della figura, dei parametri e degli angoli</source>
        <translation>Setting the figure, the parameters and the angles</translation>
    </message>
    <message>
        <source>RIPRENDI</source>
        <translation>RESUME</translation>
    </message>
    <message>
        <source>Cancella e riprendi</source>
        <translation>Clear and resume</translation>
    </message>
    <message>
        <source>Isometrica (alfa 30°, beta 30°)</source>
        <translation>Isometric (alpha 30°, beta 30°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in assonometria isometrica: gli assi a 120° fra loro</source>
        <translation>Turns the last drawing to isometric axonometry: the axes at 120° to each other</translation>
    </message>
    <message>
        <source>Monometrica (alfa 45°, beta 45°)</source>
        <translation>Monometric (alpha 45°, beta 45°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in assonometria monometrica: x e y ad angolo retto, a 45°</source>
        <translation>Turns the last drawing to monometric axonometry: x and y at right angles, at 45°</translation>
    </message>
    <message>
        <source>Cavaliera militare (alfa 30°, beta 60°)</source>
        <translation>Military oblique (alpha 30°, beta 60°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in cavaliera militare: x e y ad angolo retto, a 30° e 60°</source>
        <translation>Turns the last drawing to military oblique projection: x and y at right angles, at 30° and 60°</translation>
    </message>
    <message>
        <source>Cavaliera frontale (alfa 0°, beta 45°)</source>
        <translation>Cavalier oblique (alpha 0°, beta 45°)</translation>
    </message>
    <message>
        <source>Gira l&apos;ultimo disegno in cavaliera frontale: x orizzontale, y a 45°</source>
        <translation>Turns the last drawing to cavalier oblique projection: x horizontal, y at 45°</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Annulla l&apos;ultimo passo: un disegno, una cancellazione, una lezione aperta</source>
        <translation>Undoes the last step: a drawing, a clearing, a lesson opened</translation>
    </message>
    <message>
        <source>Ripeti</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ripete il passo appena annullato</source>
        <translation>Redoes the step just undone</translation>
    </message>
    <message>
        <source>Apri lezione...</source>
        <translation>Open lesson...</translation>
    </message>
    <message>
        <source>Apre una lezione salvata al posto dei disegni</source>
        <translation>Opens a saved lesson in place of the drawings</translation>
    </message>
    <message>
        <source>Salva lezione...</source>
        <translation>Save lesson...</translation>
    </message>
    <message>
        <source>Salva i disegni e la legenda in un file di lezione</source>
        <translation>Saves the drawings and the legend in a lesson file</translation>
    </message>
    <message>
        <source>Copia immagine</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Copia il disegno negli appunti come immagine</source>
        <translation>Copies the drawing to the clipboard as an image</translation>
    </message>
    <message>
        <source>Salva immagine...</source>
        <translation>Save image...</translation>
    </message>
    <message>
        <source>Salva il disegno in un file PNG, SVG o PDF</source>
        <translation>Saves the drawing in a PNG, SVG or PDF file</translation>
    </message>
    <message>
        <source>Stampa...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Stampa il disegno su una pagina con la legenda</source>
        <translation>Prints the drawing on a page with the legend</translation>
    </message>
    <message>
        <source>Mostra legenda</source>
        <translation>Show legend</translation>
    </message>
    <message>
        <source>Mostra i colori dei disegni con le figure e i loro valori</source>
        <translation>Shows the drawings&apos; colours with their figures and values</translation>
    </message>
    <message>
        <source>Mostra gli assi x, y, z</source>
        <translation>Show the x, y, z axes</translation>
    </message>
    <message>
        <source>Mostra con frecce le direzioni degli assi x, y e z del modello, con i loro nomi</source>
        <translation>Shows with arrows the directions of the model&apos;s x, y and z axes, with their names</translation>
    </message>
    <message>
        <source>Vista</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Le assonometrie dei libri di scuola per l&apos;ultimo disegno</source>
        <translation>The school books&apos; axonometries for the last drawing</translation>
    </message>
    <message>
        <source>Disegno del tronco di cono in assonometria</source>
        <translation>Drawing of the truncated cone in axonometry</translation>
    </message>
    <message>
        <source>Introduzione</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>Documento introduttivo: il cono in assonometria, le coordinate di un suo punto, la figura base (ellisse, iperbole o parabola, segnata in nero) e l&apos;intervallo dell&apos;angolo che ne fa un tronco di cono</source>
        <translation>Introductory document: the cone in axonometry, the coordinates of one of its points, the base figure (ellipse, hyperbola or parabola, marked in black) and the range of the angle that makes it a truncated cone</translation>
    </message>
    <message>
        <source>AVANTI</source>
        <translation>NEXT</translation>
    </message>
    <message>
        <source>Finestra iniziale: introduzione al programma</source>
        <translation>Start window: introduction to the program</translation>
    </message>
</context>
</TS>
