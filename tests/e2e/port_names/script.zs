# The set-up takes ports by name: the TNC on a USB adapter by its stable name, a GPS served over TCP.
# The names are kept as typed, SETUP-SAVE writes them back unchanged (with what COM1: to COM4: stand
# for), and the next start (next.zs) opens the same ports without asking.
CLOCK 2026-12-22 14:30:00
AT 0.1
TYPE k1abc
TYPE /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
TYPE 9600
TYPE
TYPE
TYPE
TYPE l
TYPE -5
TYPE tcp:127.0.0.1:2947
TYPE gps
TYPE
TYPE
TYPE
AT 20
DUMP setup
KEY Alt-S
KEY S
TYPE
